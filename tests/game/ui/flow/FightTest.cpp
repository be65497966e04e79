/*
 * Tests the fight at the end of a level, from the first blow to the finishing punch that launches
 * the enemy. The fixture reaches the fight through the normal start and end of a run; tests then
 * set the health bars or the gauge directly and call the hit methods on the game manager. Results
 * show in the game state, the bars and the physics body.
 */
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/UIManager.h"
#include "game/world/ActivateRagdoll.h"
#include "game/level/Boss_Controller.h"
#include "game/level/BossType.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/camera/VirtualCamera.h"

using namespace game;
using State = GameManager::GameState;
using engine::GameObject;

namespace {
class Fight : public testing_support::LevelFlowFixture {
protected:
    // A failed assertion here leaves only this helper, and the calling test carries on, so look at
    // the first failure reported.
    void EnterFight() {
        MakeGame(3);
        StartUp();
        TapToStart();
        gm->ReachedEndOfLevel();
        ASSERT_EQ(gm->gameState, State::FightSequence);
    }
    // Puts the enemy bar at `from` and makes each hit worth `drop` of it (before the +-30 % spread).
    void EnemyBar(float from, float drop) {
        ui->beginningEnemyHealth = 1000;
        enemyFill->fillAmount = from;
        // Turns a share of the bar into a strength: a drop of 0.02 with 1000 health gives 0.02 *
        // 1000 / 100 = 0.2.
        gm->attackStrength = drop * ui->beginningEnemyHealth / 100.f;
    }
};
}  // namespace

TEST_F(Fight, AttackStrengthComesFromGrowthAndTheDamageUpgrade) {
    growth->SetValue(20);
    damage->SetValue(10);
    MakeGame(3);
    StartUp();
    TapToStart();
    // Fixed at 1 before the fight begins, so the expected strength of 20 does not hang on the
    // multiplier's default.
    gm->attackStrengthMultiplier = 1;
    gm->ReachedEndOfLevel();
    EXPECT_FLOAT_EQ(gm->attackStrength, 20.f);
}

TEST_F(Fight, AHitDownToTheFinishingBandStartsTheFinishingSequence) {
    struct Case {
        float from, drop;
        State expected;
    };
    // The spread keeps every draw on its side of 0.05: 0.06 - [0.014, 0.026], 0.06 - [0.0049, 0.009].
    for (Case c : {Case{0.06f, 0.02f, State::FinishingPunch}, Case{0.06f, 0.009f / 1.3f, State::FightSequence}}) {
        SetUp();
        EnterFight();
        EnemyBar(c.from, c.drop);
        // Leaves 0.034 to 0.046 of the bar in the first case and 0.051 to 0.055 in the second, so
        // the random spread cannot change the result.
        gm->HitEnemy();
        EXPECT_EQ(gm->gameState, c.expected) << "drop " << c.drop;
        if (c.expected == State::FinishingPunch) {
            EXPECT_FALSE(ui->endFightUI->activeSelf());
            EXPECT_TRUE(ui->finalAttackGauge->activeSelf());
        }
        TearDown();
    }
}

TEST_F(Fight, WithoutAFinishingTapTheFightWaitsForever) {
    EnterFight();
    // Starts the sequence without any finishing hit, which is the one thing that would set its
    // timer going.
    gm->StartFinishingSequence();
    Run(5.0);
    EXPECT_EQ(gm->gameState, State::FinishingPunch) << "the timer starts only at the first finishing tap";
}

TEST_F(Fight, AnEnemyHitLeavingExactlyNothingLosesTheLevel) {
    EnterFight();
    ui->beginningPlayerHealth = 100;
    // The bar is already empty, so the hit tests the boundary: exactly zero counts as lost, not
    // only a value below it.
    playerFill->fillAmount = 0.f;
    gm->HitPlayer();
    EXPECT_EQ(gm->gameState, State::Lost);
}

TEST_F(Fight, EnemyHitsOutsideTheFightDoNothing) {
    EnterFight();
    ToState(State::FinishingPunch);
    // The same empty bar loses the level in the test above; here only the state differs, so it
    // must be the state that blocks the hit.
    playerFill->fillAmount = 0.f;
    gm->HitPlayer();
    EXPECT_EQ(gm->gameState, State::FinishingPunch);
}

TEST_F(Fight, EachFinishingHitRaisesTheGaugeByATenth) {
    EnterFight();
    gm->StartFinishingSequence();
    gauge->SetValue(0.3f);
    gm->HitEnemy();
    // The gauge is read after a short run, since it may take a few frames to get from 0.3 to 0.4.
    Run(0.2);
    EXPECT_NEAR(gauge->value(), 0.4f, 1e-4f);
}

TEST_F(Fight, AFullGaugeLaunchesTheEnemyWithFiveTimesItsForces) {
    EnterFight();
    auto* enemy = GameObject::Create("Enemy");
    // Kept inactive until its type, body and ragdoll are in place, because the enemy looks for its
    // ragdoll when it starts.
    enemy->SetActive(false);
    auto* boss = enemy->AddComponent<Boss_Controller>();
    auto* kind = GameObject::Create("Kind", enemy->transform());
    boss->bossTypes.push_back(kind->AddComponent<BossType>());
    auto* part = GameObject::Create("Body", kind->transform());
    part->AddComponent<engine::SphereCollider>();
    auto* rb = part->AddComponent<engine::Rigidbody>();
    // Without gravity the upward speed comes from the launch alone and can be compared exactly.
    rb->SetUseGravity(false);
    kind->AddComponent<ActivateRagdoll>();
    boss->forwardForceMultiplier = 2;
    boss->upwardForceMultiplier = 1;
    enemy->SetActive(true);
    gm->boss = boss;
    Step(2);  // the enemy starts and its ragdoll turns kinematic
    // A full gauge gives the launch its highest factor, 5, used below as v.
    gauge->SetValue(1.f);
    ASSERT_TRUE(boss->bossRagdoll) << "the enemy found its ragdoll";
    ASSERT_EQ(boss->bossRagdoll->bodies().size(), 1u);
    ASSERT_TRUE(rb->isKinematic());
    // The body must stop being kinematic before the impulse, as a kinematic body ignores forces.
    // The expected speeds are 10 forward and 4 upward.
    gm->PerformedFinishingPunch();
    EXPECT_FALSE(rb->isKinematic());
    // An impulse of v * forward and v * 0.8 * upward, v = 5, on a body of 1 kg.
    EXPECT_NEAR(rb->velocity().z, 5.f * 2.f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 5.f * 0.8f * 1.f, 1e-3f);
}

TEST_F(Fight, TheCameraShakeDecaysToStillnessInFortyFrames) {
    auto* cam = GameObject::Create("FightCam")->AddComponent<engine::VirtualCamera>();
    EnterFight();
    gm->endFightCamera = cam;
    gm->ShakeCamera();
    EXPECT_FLOAT_EQ(cam->noise.amplitudeGain, 12.f);
    // One frame short of the end, so together with the next step this pins the length of the decay
    // to exactly forty frames.
    Step(39);
    EXPECT_GT(cam->noise.amplitudeGain, 0.f);
    Step(1);
    EXPECT_EQ(cam->noise.amplitudeGain, 0.f);

    // A player who switched screen shake off on the settings sheet gets a steady shot.
    game::PlayerPreferences::SetScreenShakeOn(false);
    // A leftover shake shows that the call brings the camera to rest when the setting is off,
    // rather than merely not starting a new shake.
    cam->noise.amplitudeGain = 3.f;
    gm->ShakeCamera();
    Step(1);
    EXPECT_EQ(cam->noise.amplitudeGain, 0.f);
    // The preference is static, so it is put back for the tests that follow.
    game::PlayerPreferences::SetScreenShakeOn(true);
}
