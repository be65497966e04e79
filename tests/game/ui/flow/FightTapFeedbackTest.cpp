// Every tap of the fight shows its blow at once: a spark on the enemy's front unless hit flashes
// are off, a short nudge of the fight camera unless screen shake is off; nothing outside the fight.
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "game/level/Boss_Controller.h"
#include "game/level/FightTapFeedback.h"
#include "game/persistence/PlayerPreferences.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/pool/Pool.h"

using namespace game;
using engine::GameObject;
using State = GameManager::GameState;

namespace {

// Adds an enemy, a spark and a fight camera to the level flow fixture, so that a tap has something
// to act on. The pointers refer to scene objects that each Arrange call creates anew.
class FightTaps : public testing_support::LevelFlowFixture {
protected:
    // The feedback component comes last, when the game manager already holds the enemy, the spark
    // and the camera; the closing step lets it start.
    void Arrange() {
        MakeGame(3);
        StartUp();
        auto* enemy = GameObject::Create("Enemy");
        enemy->SetActive(false);
        boss = enemy->AddComponent<Boss_Controller>();
        boss->capsuleCollider = enemy->AddComponent<engine::CapsuleCollider>();
        enemy->transform()->SetPosition({0, 0, 20});
        enemy->SetActive(true);  // its fight routines start only on an active enemy
        spark = GameObject::Create("Spark");
        // Serves as the pool's template, and spawned copies are counted under this pointer. It
        // stays inactive so that it is not itself seen as a spark.
        spark->SetActive(false);
        gm->attackParticles = {spark};
        gm->boss = boss;
        cam = GameObject::Create("FightCam")->AddComponent<engine::VirtualCamera>();
        gm->endFightCamera = cam;
        feedback = GameObject::Create("TapFeedback")->AddComponent<FightTapFeedback>();
        Step(1);
    }
    // The preferences are static and outlive a test, so both go back to on, or later tests would
    // run with feedback switched off.
    void TearDown() override {
        PlayerPreferences::SetHitFlashesOn(true);
        PlayerPreferences::SetScreenShakeOn(true);
        LevelFlowFixture::TearDown();
    }
    Boss_Controller* boss = nullptr;
    GameObject* spark = nullptr;
    engine::VirtualCamera* cam = nullptr;
    FightTapFeedback* feedback = nullptr;
};

}  // namespace

TEST_F(FightTaps, EachTapShowsASparkAndANudgeAsTheSettingsAllow) {
    struct Case {
        bool flashes, shake;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "flashes " << c.flashes << " shake " << c.shake);
        // Each combination needs fresh counters and a fresh level. The framework also calls SetUp
        // before the body and TearDown after it, so both must bear being run twice in a row.
        SetUp();
        Arrange();
        PlayerPreferences::SetHitFlashesOn(c.flashes);
        PlayerPreferences::SetScreenShakeOn(c.shake);
        TapToStart();
        gm->ReachedEndOfLevel();
        ASSERT_EQ(gm->gameState, State::FightSequence);
        // One tap per frame, so each counter must reach 3 with its setting on and stay at 0 with
        // it off, independently of the other.
        for (int i = 0; i < 3; ++i) {
            gm->HandleFightTap();
            Step(1);
        }
        EXPECT_EQ(feedback->sparksShown(), c.flashes ? 3 : 0);
        EXPECT_EQ(feedback->nudges(), c.shake ? 3 : 0);
        if (c.flashes) {
            // The spark sits on the enemy's front and goes back to its pool.
            EXPECT_GT(engine::Pool::SpawnedCount(spark), 0);
            Run(feedback->sparkLifetime + 0.1);
            EXPECT_EQ(engine::Pool::SpawnedCount(spark), 0);
        }
        TearDown();
    }
}

TEST_F(FightTaps, TheNudgeSettlesQuicklyAndNeverCutsAPunchsShake) {
    Arrange();
    TapToStart();
    gm->ReachedEndOfLevel();
    gm->HandleFightTap();
    EXPECT_FLOAT_EQ(cam->noise.amplitudeGain, feedback->shakeAmplitude);
    // The small margin on top of the settle time makes sure that the last frame of the decay has
    // passed.
    Run(feedback->shakeSettleSeconds + 0.05);
    EXPECT_EQ(cam->noise.amplitudeGain, 0.f) << "settled";
    // 12 is the strength that ShakeCamera gives the camera, well above a tap's nudge. The tap must
    // leave the stronger value alone.
    cam->noise.amplitudeGain = 12.f;  // a punch's shake running
    gm->HandleFightTap();
    EXPECT_FLOAT_EQ(cam->noise.amplitudeGain, 12.f) << "a tap does not weaken it";
}

TEST_F(FightTaps, TapsOutsideTheFightShowNothing) {
    Arrange();
    TapToStart();
    ASSERT_EQ(gm->gameState, State::Playing);
    // The tap is sent straight to the game manager, so only the Playing state keeps it from
    // showing anything.
    gm->HandleFightTap();
    EXPECT_EQ(feedback->sparksShown(), 0);
    EXPECT_EQ(feedback->nudges(), 0);
}
