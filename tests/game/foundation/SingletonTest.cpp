/*
 * Compares three singleton bases by what a first lookup and a second instance do. MonoSingleton
 * only reports an existing component, while SceneSingleton and Singleton create an object named
 * after the type when none is found. Destruction completes within a frame, so a Step comes before
 * the checks on what survived.
 */
#include <gtest/gtest.h>

#include "game/foundation/Singletons.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {
class Manager : public MonoSingleton<Manager> {
public:
    ENGINE_TYPE_NAME(Manager)
};
class Bridge : public SceneSingleton<Bridge> {
public:
    ENGINE_TYPE_NAME(Bridge)
    int accepted = 0;

protected:
    // Counts acceptances, to show that creation on demand runs this hook exactly once.
    void OnInstanceAccepted() override { ++accepted; }
};
class Fader : public Singleton<Fader> {
public:
    ENGINE_TYPE_NAME(Fader)
};
class Singletons_ : public testing_support::EngineFixture {};
}  // namespace

TEST_F(Singletons_, MonoSingletonIsFoundNeverCreated) {
    EXPECT_FALSE(Manager::HasInstance());
    // The search proves that asking HasInstance did not create an object as a side effect.
    EXPECT_EQ(engine::World::Get().FindByName("Manager", true), nullptr);
    auto* m = engine::GameObject::Create("m")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), m);
    engine::Object::Destroy(m->gameObject());
    Step();
    EXPECT_FALSE(Manager::HasInstance()) << "cleared when its object dies";
}

TEST_F(Singletons_, ASecondMonoSingletonDestroysItsOwnObjectWhenTheFirstIsKeptAlive) {
    auto* first = engine::GameObject::Create("first");
    // keepAlive must be set before the component wakes, hence the inactive object.
    first->SetActive(false);
    first->AddComponent<Manager>()->keepAlive = true;
    first->SetActive(true);
    engine::World::Get().UnloadScene(scene);  // a scene load
    // The fixture's scene member is replaced too, because the old scene has just been unloaded.
    scene = engine::World::Get().CreateScene("Next", 1);
    engine::World::Get().SetActiveScene(scene);
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("second");
    second->AddComponent<Manager>();
    Step();
    EXPECT_FALSE(second) << "the newcomer destroyed its whole object";
    EXPECT_EQ(Manager::Instance()->gameObject()->name, "first");
}

TEST_F(Singletons_, SceneSingletonIsCreatedOnDemandNamedAfterItsType) {
    Bridge* b = Bridge::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->name, "Bridge");
    EXPECT_TRUE(Bridge::IsInstantiated());
    EXPECT_EQ(b->accepted, 1);
    // A second Bridge loses only its component; a second Manager takes its whole object along.
    auto* dup = engine::GameObject::Create("dup")->AddComponent<Bridge>();
    Step();
    EXPECT_NE(engine::World::Get().FindByName("dup"), nullptr) << "only the component goes";
    (void)dup;
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<Bridge>().size(), 1u);
}

TEST_F(Singletons_, SingletonFindsOrCreates) {
    Fader* f = Fader::Instance();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Fader::Instance(), f);
    EXPECT_EQ(f->gameObject()->name, "Fader");
}
