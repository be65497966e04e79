/*
 * Checks the object pool from the outside: which copy a spawn hands out, what state that copy
 * comes back in, and when the pool lets go of it. The fixture builds two templates in the template
 * scene, so unloading the test scene takes the copies but leaves the templates usable. A counting
 * component on each template tells a reused copy from a new one, and a waiting copy from one that
 * has woken. Spawned and despawned totals are kept per template, so copies of one never show up in
 * the counts of the other.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/loop/Time.h"
#include "platform/pool/Pool.h"
#include "support/EngineFixture.h"
#include "support/ExpectLogged.h"

using namespace engine;

namespace {
// Counts belong to the component, so a reused copy carries them on: spawn, despawn, spawn reads 1
// awake, 2 enables, 1 disable.
class Lifecycle : public Component {
public:
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class Pools : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bullet = MakeTemplate("Bullet");
        spark = MakeTemplate("Spark");
    }
    // The creation scene is global state that GameObject::Create reads, so it is switched for the
    // root and its child and put back before returning; otherwise objects a test creates later
    // would land among the templates. The scale of 2 differs from the default of 1, so a reused
    // copy shows whether it got the template's scale or just a reset.
    GameObject* MakeTemplate(const char* name) {
        World& w = World::Get();
        w.SetCreationScene(w.templateScene());
        GameObject* t = GameObject::Create(name);
        t->AddComponent<Lifecycle>();
        GameObject::Create("Trail", t->transform());
        t->transform()->SetLocalScale(Vector3(2));
        w.SetCreationScene(scene);
        return t;
    }
    static Lifecycle* Life(GameObject* g) { return g->GetComponent<Lifecycle>(); }
    GameObject* bullet = nullptr;
    GameObject* spark = nullptr;
};
}  // namespace

TEST_F(Pools, ADespawnedCopyIsSwitchedOffAndReusedForTheNextSpawn) {
    GameObject* a = Pool::Spawn(bullet, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->scene(), scene);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(Pool::IsSpawned(a));
    EXPECT_EQ(Life(a)->enables, 1);

    a->transform()->SetLocalScale(Vector3(0.1f));  // shrunk by play
    Pool::Despawn(a);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_FALSE(Pool::IsSpawned(a));
    EXPECT_EQ(Life(a)->disables, 1);

    Quaternion turned = math::Euler(0, 90, 0);
    GameObject* b = Pool::Spawn(bullet, Vector3(5, 0, 0), turned);
    // Pointer equality is the proof of reuse; the awake count staying at 1 below confirms that
    // nothing was built again.
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->transform()->position(), Vector3(5, 0, 0));
    EXPECT_LT(math::Angle(b->transform()->rotation(), turned), 0.01f);
    EXPECT_EQ(b->transform()->localScale(), Vector3(2));  // the template's scale again
    EXPECT_EQ(Life(b)->awakes, 1);
    EXPECT_EQ(Life(b)->enables, 2);

    // Another template never hands out this copy.
    GameObject* s = Pool::Spawn(spark, Vector3(0), Quaternion(1, 0, 0, 0));
    EXPECT_NE(s, a);
    EXPECT_EQ(Pool::SpawnedCount(bullet), 1);
    EXPECT_EQ(Pool::SpawnedCount(spark), 1);
}

TEST_F(Pools, SpawnUnderAParentAndByComponent) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition(Vector3(10, 0, 0));
    // The position given to Spawn is in world space even with a parent: 11 under a holder at 10
    // gives a local x of 1.
    Lifecycle* life =
        Pool::Spawn(bullet->GetComponent<Lifecycle>(), Vector3(11, 0, 0), Quaternion(1, 0, 0, 0), holder->transform());
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->transform()->parent(), holder->transform());
    EXPECT_EQ(life->transform()->localPosition(), Vector3(1, 0, 0));
    Pool::Despawn(life);
    // Despawning also takes the copy off its parent, so a resting copy does not depend on the
    // holder it was used under.
    EXPECT_EQ(holder->transform()->childCount(), 0u);
}

TEST_F(Pools, DelayedDespawnFollowsGameTimeAndAnEarlierReturnCancelsIt) {
    GameObject* a = Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0));
    // The delay counts game time: 0.4 s leaves it out, 1.0 s at time scale 0 adds nothing, and 0.2
    // s more makes 0.6 s, past the 0.5 s delay.
    Pool::Despawn(a, 0.5f);
    Run(0.4);
    EXPECT_TRUE(Pool::IsSpawned(a));
    Time::SetTimeScale(0);
    Run(1.0);
    EXPECT_TRUE(Pool::IsSpawned(a));  // paused game time
    Time::SetTimeScale(1);
    Run(0.2);
    EXPECT_FALSE(Pool::IsSpawned(a));
    EXPECT_EQ(Life(a)->disables, 1);

    // Taken back early and spawned again: the old delayed return must not take the new use.
    GameObject* b = Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0));
    Pool::Despawn(b, 1.f);
    Pool::Despawn(b);
    GameObject* c = Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(c, b);
    // Runs past the 1 s deadline set for the earlier use; c is the same object as b, so a return
    // still pending would show here.
    Run(1.5);
    EXPECT_TRUE(Pool::IsSpawned(c));
}

TEST_F(Pools, PrewarmedCopiesWaitUnwokenAndCountsFollowSpawns) {
    Pool::Prewarm(bullet, 4);
    // Prewarm fills up to a total instead of adding: 4 and then 3 leaves 4 waiting, not 7.
    Pool::Prewarm(bullet, 3);  // already enough
    EXPECT_EQ(Pool::DespawnedCount(bullet), 4);
    EXPECT_EQ(Pool::SpawnedCount(bullet), 0);
    // Taken after the prewarm, so any copy the spawns had to make would raise it.
    size_t objects = scene->objectCount();
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(Pool::Spawn(bullet, Vector3(i), Quaternion(1, 0, 0, 0)));
    EXPECT_EQ(scene->objectCount(), objects);  // no new copies
    EXPECT_EQ(Pool::SpawnedCount(bullet), 3);
    EXPECT_EQ(Pool::DespawnedCount(bullet), 1);
    EXPECT_EQ(Life(out[0])->awakes, 1);
    EXPECT_EQ(Life(out[0])->enables, 1);
    EXPECT_EQ(Life(out[0])->disables, 0);  // never woke while waiting
    Pool::Despawn(out[1]);
    Pool::Despawn(out[1]);  // twice is once
    // Three were out and one waiting; a single return makes it two and two, and the repeated call
    // must not shift either count.
    EXPECT_EQ(Pool::SpawnedCount(bullet), 2);
    EXPECT_EQ(Pool::DespawnedCount(bullet), 2);
    Object::Destroy(out[0]);  // destroyed by hand: the pool lets it go
    Step();
    EXPECT_EQ(Pool::SpawnedCount(bullet), 1);
}

TEST_F(Pools, ASceneReloadTakesItsCopiesAlongAndKeepAliveCopiesStay) {
    GameObject* keeper = GameObject::Create("Keeper");
    World::Get().DontDestroyOnLoad(keeper);
    // Held through Ref, which tests false once its object is destroyed; a raw pointer could not be
    // checked after the unload.
    Ref<GameObject> inScene = Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0));
    Ref<GameObject> resting = Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0));
    Ref<GameObject> kept = Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0), keeper->transform());
    Pool::Despawn(resting.get());
    Pool::Despawn(kept.get());

    World::Get().UnloadScene(scene);
    // The fixture's scene pointer is replaced too, because the old one is gone and the checks
    // below compare against it.
    scene = World::Get().CreateScene("Reloaded", 1);
    World::Get().SetActiveScene(scene);

    EXPECT_FALSE(inScene);
    EXPECT_FALSE(resting);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Pool::SpawnedCount(bullet), 0);
    // Of three copies, the one in use and one resting went with the scene; the copy returned from
    // under the keeper is the one left.
    EXPECT_EQ(Pool::DespawnedCount(bullet), 1);
    // A spawn into the new scene makes a fresh copy there, never the keep-alive one ...
    GameObject* fresh = Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0));
    EXPECT_NE(fresh, kept.get());
    EXPECT_EQ(fresh->scene(), scene);
    // ... which a spawn under a keep-alive parent reuses.
    EXPECT_EQ(Pool::Spawn(bullet, Vector3(0), Quaternion(1, 0, 0, 0), keeper->transform()), kept.get());
    Pool::Despawn(fresh);
    // Resting copies are parked under a "[Pool]" object in their own scene, which is why an unload
    // takes them along.
    EXPECT_EQ(fresh->transform()->parent()->gameObject()->name, "[Pool]");
    EXPECT_EQ(fresh->scene(), scene);
}

TEST_F(Pools, ReturningACopyThatNoPoolMadeDestroysIt) {
    Debug::ClearHistory();
    Ref<GameObject> loose = GameObject::Create("Loose");
    Pool::Despawn(loose.get());
    EXPECT_TRUE(Debug::HistoryContains("did not come from a pool", LogType::Warning));
    // Destruction is carried out at the end of the frame, so the reference is checked only after a
    // step.
    Step();
    EXPECT_FALSE(loose);
    testing_support::ExpectLogged nullTemplate(testing_support::ExpectLogged::kErrors,
                                               "Pool.Spawn: the template is null");
    EXPECT_EQ(Pool::Spawn(nullptr, Vector3(0), Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(nullTemplate.count(), 1);
}
