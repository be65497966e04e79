// A pickup's own collect effect plays when the monster eats it, whichever side of the contact is
// told first: the physics layer calls the collider with the lower id first, and ids follow slot
// reuse, so either the pickup's own trigger reaction or the monster's runs first.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/world/Collectible.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;
using namespace player_testing;
using game::GameManager;

namespace {

TEST_F(PlayerFixture, AnEatenPickupPlaysItsEffectWhicheverSideReactsFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> pickupReactsTo;
    };
    // A pickup that reacts to nothing stands for the order where the monster eats it before its
    // own reaction runs (its reaction then finds it already going).
    const Case cases[] = {{"the pickup reacts to the monster", {"Player"}}, {"only the monster reacts", {"NoOne"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameManager* gm = MakeGameManager();
        Monster m = MakeMonster(MakeTrack());
        gm->charCon = m.cc;
        m.cc->SetCharacter(MakeCharacter());
        GameObject* gem = MakePickup("Gem", m.cc->transform()->position());
        gem->SetActive(false);  // wired before it wakes, as a copy of a template is
        auto* effect = GameObject::Create("PickupFX", gem->transform())->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        auto* collectible = gem->AddComponent<game::Collectible>();
        collectible->PickupEffect = effect;
        collectible->CollideWithTags = c.pickupReactsTo;
        gem->SetActive(true);
        Ref<GameObject> gemRef(gem);
        Ref<ParticleSystem> effectRef(effect);
        gm->gameState = GameManager::GameState::Playing;
        Step(3);
        EXPECT_FALSE(gemRef) << "the gem is eaten";
        EXPECT_GT(m.growth->Value(), 0.f) << "by the monster";
        ASSERT_TRUE(effectRef) << "its effect outlives it";
        EXPECT_TRUE(effectRef->gameObject()->activeInHierarchy());
        EXPECT_TRUE(effectRef->isAlive());
    }
}

}  // namespace
