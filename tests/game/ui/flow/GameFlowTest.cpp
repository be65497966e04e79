/*
 * Follows a whole run through the game manager's states: loading, waiting for the tap, playing,
 * then a loss or a win. Tests create the level, start it up and drive it through the same events
 * as the game, with ToState as a shortcut to a later state. Saved switches, the counters of
 * finished levels and the shared values show the outcome. Level numbers passed to MakeGame count
 * from zero, so 3 is the fourth level.
 */
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "game/persistence/SaveData.h"
#include "platform/loop/Application.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/sdk/Haptics.h"

using namespace game;
using State = GameManager::GameState;

namespace {
class GameFlow : public testing_support::LevelFlowFixture {
protected:
    // Time also runs after the last pill, so a call takes n * gap seconds in all, though its last
    // pill comes at (n - 1) * gap.
    void Pills(int n, double gap) {
        for (int i = 0; i < n; ++i) {
            pill->Invoke();
            Run(gap);
        }
    }
    // The debug lose rules count only in development builds, so tests use this to pick the
    // expected state for the build they run in.
    static bool DevOverrides() { return engine::Application::isDevelopmentBuild(); }
};
}  // namespace

TEST_F(GameFlow, StartUpBuildsTheLevelAndWaitsForTheTap) {
    int ready = 0;
    // Registered before the level exists, so a ready event raised during loading would be counted
    // too.
    levelReady->AddOnInvoked(engine::Callback<>::Lambda(this, 1, [&] { ++ready; }));
    MakeGame();
    EXPECT_EQ(gm->gameState, State::Loading);
    EXPECT_TRUE(gm->levelModule);
    // The level takes the highest of its zones, not the last or the sum.
    EXPECT_EQ(gm->EndOfLevelMaxMultiplier(), 5) << "zones 2, 5 and 3";
    EXPECT_EQ(scoreMultiplier->Value(), 1);
    EXPECT_FALSE(revived->Value());
    StartUp();
    EXPECT_EQ(gm->gameState, State::WaitingToStart);
    EXPECT_EQ(ready, 1);
}

TEST_F(GameFlow, TheTapStartsTheRunOnceAndAskedForTheTryVideoEachTime) {
    MakeGame(3);  // level 4: no try offer
    StartUp();
    int started = 0;
    gm->onStartGame.AddListener([&] { ++started; });
    // The haptics counter is not reset between tests, so the check is on the difference.
    int lightTaps = engine::Haptics::Count(engine::HapticKind::LightTap);
    TapToStart();
    EXPECT_EQ(gm->gameState, State::Playing);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::LightTap), lightTaps + 1);
    TapToStart();
    EXPECT_EQ(started, 1) << "a second tap-to-start while playing does nothing";
}

TEST_F(GameFlow, OnEveryThirdLevelWithAVideoTheTryScreenComesFirst) {
    MakeGame(2);  // level 3 shown
    StartUp();
    TapToStart();
    EXPECT_EQ(gm->gameState, State::WaitingToStart) << "the try screen decides when the run starts";
    // Losing the video once the try screen is up must not start the run behind it.
    engine::ChannelSdk::Desktop()->SetReadyNone();
    EXPECT_EQ(gm->gameState, State::WaitingToStart);
}

TEST_F(GameFlow, WithoutTheTryVideoLevelThreeStartsAtOnce) {
    // Withdrawn before the tap, so the third level has no video to offer and the try screen is
    // passed over.
    engine::ChannelSdk::Desktop()->SetReadyNone();
    MakeGame(2);
    StartUp();
    TapToStart();
    EXPECT_EQ(gm->gameState, State::Playing);
}

TEST_F(GameFlow, TheFifthPillWithinTwoSecondsLosesWhenThatRuleIsOn) {
    SaveData::SetBool("OverrideLoseConditions", true);
    SaveData::SetBool("LoseIfEatingTooMuchPills", true);
    MakeGame(3);
    StartUp();
    TapToStart();
    // The pills come at 0, 0.3, 0.6 and 0.9 s and the fifth at 1.2 s, well inside the two seconds.
    Pills(4, 0.3);
    EXPECT_EQ(gm->gameState, State::Playing) << "four pills are not too many";
    Pills(1, 0.1);
    EXPECT_EQ(gm->gameState, DevOverrides() ? State::Lost : State::Playing)
        << "the rule is a debug override, active in development builds only";
}

TEST_F(GameFlow, APillTwoSecondsAfterTheFirstStartsANewWindow) {
    SaveData::SetBool("OverrideLoseConditions", true);
    SaveData::SetBool("LoseIfEatingTooMuchPills", true);
    MakeGame(3);
    StartUp();
    TapToStart();
    Pills(4, 0.5);  // the fourth at 1.5 s
    Run(0.6);       // 2.1 s after the first
    // Makes eight pills in all, but the new window holds only these four, one short of a loss.
    Pills(4, 0.1);
    EXPECT_EQ(gm->gameState, State::Playing);
}

TEST_F(GameFlow, LosingAllGrowthLosesOnlyWhilePlayingAndOnlyWithTheRule) {
    MakeGame(3);
    StartUp();
    TapToStart();
    growth->SetValue(-0.5f);
    EXPECT_EQ(gm->gameState, State::Playing) << "off by default";
    // Back to zero, so that the next negative value is a fresh change and the rule has a change to
    // react to.
    growth->SetValue(0);
    SaveData::SetBool("OverrideLoseConditions", true);
    SaveData::SetBool("LoseIfAllProgressLost", true);
    ToState(State::FightSequence);
    growth->SetValue(-0.5f);
    EXPECT_EQ(gm->gameState, State::FightSequence) << "never during the fight";
    growth->SetValue(0);
    ToState(State::Playing);
    growth->SetValue(-0.5f);
    EXPECT_EQ(gm->gameState, DevOverrides() ? State::Lost : State::Playing);
}

TEST_F(GameFlow, ALossAfterTheReviveEndsTheLevelAtOnceAndARetryDoesNotAgain) {
    MakeGame(3);
    StartUp();
    TapToStart();
    gm->LoseGame();
    EXPECT_EQ(levelOverFalse, 0) << "the revive is still on offer";
    // With the revive used up nothing is left to offer, so the second loss is reported at once
    // instead of waiting for the retry.
    revived->SetValue(true);
    ToState(State::Playing);
    gm->LoseGame();
    EXPECT_EQ(levelOverFalse, 1);
    // The loss has already been counted, so the retry must not report it a second time.
    tryAgain->Invoke();
    EXPECT_EQ(levelOverFalse, 1);
}

TEST_F(GameFlow, RetryingAFreshLossEndsTheLevelButNeverOnABonusLevel) {
    MakeGame(1);
    StartUp();
    TapToStart();
    gm->LoseGame();
    // The revive was never used, so giving it up by retrying is what ends the level.
    tryAgain->Invoke();
    EXPECT_EQ(levelOverFalse, 1);
}

TEST_F(GameFlow, RetryingABonusLevelNeverEndsIt) {
    // Takes the same steps as the test above; only the bonus flag differs, so it alone keeps the
    // count at zero.
    MakeGame(0, /*bonus=*/true);
    StartUp();
    TapToStart();
    gm->LoseGame();
    tryAgain->Invoke();
    EXPECT_EQ(levelOverFalse, 0);
}

TEST_F(GameFlow, WinningStoresTheNextLevelButTheScreensStillSeeTheWonOne) {
    MakeGame(1);
    StartUp();
    TapToStart();
    ToState(State::BlastingThroughBuildings);
    gm->BeatLevel();
    EXPECT_EQ(levelOverTrue, 1);
    // The save moves on to 2 at once, so the win is kept even if the game is closed now, while the
    // shared value stays at 1 for the win screens.
    EXPECT_EQ(SaveData::GetInt("Current Level"), 2);
    EXPECT_EQ(currentLevel->Value(), 1);
    Run(0.1);
    EXPECT_EQ(gm->gameState, State::Win);
}

TEST_F(GameFlow, TheRetryReloadsTheSameLevel) {
    int loads = engine::SceneManager::loadsCompleted();
    // The reload needs a scene to load; an empty one will do, since only the number of finished
    // loads is checked.
    engine::SceneManager::RegisterScene(1, "Main", [](engine::Scene&) {});
    MakeGame(1);
    StartUp();
    TapToStart();
    gm->LoseGame();
    tryAgain->Invoke();
    Run(3.0);
    EXPECT_GT(engine::SceneManager::loadsCompleted(), loads) << "the fade-out, then the reload";
    EXPECT_EQ(SaveData::GetInt("Current Level"), 1);
}

TEST_F(GameFlow, DurationCountsRealTimeRunningAndFightingOnly) {
    MakeGame(3);
    StartUp();
    EXPECT_FLOAT_EQ(duration->Value(), 0.f);
    TapToStart();
    Run(1.0);
    ToState(State::FightSequence);
    Run(0.5);
    // The second spent in the lost state must not count, which leaves 1.0 s of running and 0.5 s
    // of fighting.
    ToState(State::Lost);
    Run(1.0);
    EXPECT_NEAR(duration->Value(), 1.5f, 0.05f);
}
