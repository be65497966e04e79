/*
 * Checks that a held pause stops game time, fixed steps and game-time waits while real time goes
 * on, and that the game resumes only once the last hold is gone. A PauseHold owns its share of the
 * pause: releasing it, assigning over it or letting it go out of scope gives that share back, and
 * moving it hands the share on. The tests run engine frames between these changes and compare the
 * clocks and a component's log before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/GamePause.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/loop/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Clock : public MonoBehaviour {
public:
    std::vector<std::string> log;
    int fixedSteps = 0;
    // Summed over all frames, so a single frame with a non-zero delta during the pause would show.
    float updateDeltaSum = 0;
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { updateDeltaSum += Time::deltaTime(); }
    Routine GameSeconds(double s) {
        co_await WaitForSeconds(s);
        log.push_back("game");
    }
    Routine RealSeconds(double s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    void Delayed() { log.push_back("delayed"); }
};

class GamePause_ : public testing_support::EngineFixture {
protected:
    Clock* MakeClock() { return GameObject::Create("Clock")->AddComponent<Clock>(); }
};
}  // namespace

TEST_F(GamePause_, AHoldStopsGameTimeAndEverythingOnItWhileRealTimeRuns) {
    Clock* c = MakeClock();
    Step();
    c->StartCoroutine(c->GameSeconds(1.0));
    c->StartCoroutine(c->RealSeconds(1.0));
    c->Invoke(&Clock::Delayed, 0.5f);
    const double gameAtPause = Time::time();
    const int stepsAtPause = c->fixedSteps;
    const float deltaAtPause = c->updateDeltaSum;

    PauseHold hold = GamePause::Hold(PauseReason::Ad);
    Run(2.0);
    EXPECT_EQ(Time::time(), gameAtPause) << "no game time passes under a pause";
    EXPECT_EQ(c->fixedSteps, stepsAtPause) << "no fixed step (no physics) under a pause";
    EXPECT_EQ(c->updateDeltaSum, deltaAtPause) << "Update sees a zero frame time";
    EXPECT_EQ(c->log, std::vector<std::string>{"real"}) << "only the real-time wait ends";
    EXPECT_GT(Time::unscaledTime(), 2.0);

    hold.Release();
    // The delayed call needs 0.5 s of game time and none of it passed in the pause: 0.45 s is too
    // short, 0.55 s is enough. The one-second wait ends in the last run, at 1.05 s in all.
    Run(0.45);
    EXPECT_EQ(c->log, std::vector<std::string>{"real"});
    Run(0.1);
    EXPECT_EQ(c->log, (std::vector<std::string>{"real", "delayed"})) << "the delayed call resumes where it stood";
    Run(0.5);
    EXPECT_EQ(c->log, (std::vector<std::string>{"real", "delayed", "game"}));
    EXPECT_NEAR(Time::time() - gameAtPause, 1.05, 0.02);
}

TEST_F(GamePause_, TheGameResumesWhenTheLastOwnerReleasesAndKeepsItsTimeScale) {
    std::vector<bool> changes;
    // The listener refers to a local vector, so it has to be removed before the test returns.
    GamePause::changed().AddListener([&](bool paused) { changes.push_back(paused); });
    Time::SetTimeScale(0.5f);
    PauseHold ad = GamePause::Hold(PauseReason::Ad);
    PauseHold console = GamePause::Hold(PauseReason::Console);
    PauseHold focus = GamePause::Hold(PauseReason::FocusLoss);
    // The reasons come in a fixed order, not the order they were taken in: the console hold is
    // older than the focus one.
    EXPECT_EQ(GamePause::Describe(), "ad+focus+console");
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the pause does not write the time scale";

    ad.Release();
    ad.Release();         // a second release is harmless
    focus = PauseHold();  // replacing a hold releases it
    EXPECT_TRUE(GamePause::IsPaused());
    EXPECT_FALSE(GamePause::IsHeld(PauseReason::Ad));
    EXPECT_TRUE(GamePause::IsHeld(PauseReason::Console));
    Run(1.0);
    EXPECT_EQ(Time::time(), 0.0);

    {
        PauseHold moved = std::move(console);
        EXPECT_FALSE(console.held());
        EXPECT_TRUE(GamePause::IsPaused());
    }  // the moved-to hold releases when it goes
    EXPECT_FALSE(GamePause::IsPaused());
    Run(1.0);
    // One real second at scale 0.5 adds 0.5 s to a clock that stood at zero.
    EXPECT_NEAR(Time::time(), 0.5, 1e-6) << "half speed again after the pause";
    EXPECT_EQ(changes, (std::vector<bool>{true, false})) << "one notification each way, not one per owner";
    GamePause::changed().RemoveAllListeners();
}

TEST_F(GamePause_, HoldsTakenBeforeAResetNeverReleaseLaterOnes) {
    PauseHold stale = GamePause::Hold(PauseReason::Ad);
    Engine::Get().ResetAll();
    EXPECT_FALSE(GamePause::IsPaused()) << "a fresh start runs";
    PauseHold fresh = GamePause::Hold(PauseReason::Ad);
    // Both holds have the same reason, so a release that went by the reason alone would end the
    // fresh one here.
    stale.Release();
    EXPECT_TRUE(GamePause::IsPaused()) << "the stale hold must not release the new owner's";
    EXPECT_EQ(GamePause::HoldCount(PauseReason::Ad), 1);
}
