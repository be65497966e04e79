#include <gtest/gtest.h>

#include "platform/loop/Application.h"
#include "platform/loop/FocusPause.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class FocusPause_ : public testing_support::EngineFixture {};
}  // namespace

// Focus lost (or minimised): game time stops and the savers are told once; focus back: still
// paused until a tap, and that tap resumes the game instead of reaching it.
TEST_F(FocusPause_, LosingFocusPausesAndSavesAndOnlyATapAfterRegainingResumes) {
    Step();
    EXPECT_FALSE(FocusPause::TakeTap()) << "a tap while playing is the game's";

    FocusPause::Lost();
    FocusPause::Lost();  // focus lost, then minimised: one pause
    EXPECT_TRUE(GamePause::IsHeld(PauseReason::FocusLoss));
    EXPECT_EQ(GamePause::HoldCount(PauseReason::FocusLoss), 1);
    EXPECT_TRUE(Application::isPaused()) << "the savers hear of the pause";
    const double at = Time::time();
    Run(1.0);
    EXPECT_EQ(Time::time(), at);
    EXPECT_FALSE(FocusPause::TakeTap()) << "no tap reaches a window without focus";

    FocusPause::Regained();
    EXPECT_TRUE(FocusPause::waitingForTap());
    Run(1.0);
    EXPECT_EQ(Time::time(), at) << "focus back is not enough";

    EXPECT_TRUE(FocusPause::TakeTap());
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FALSE(FocusPause::TakeTap()) << "the next tap is the game's again";
    Run(0.5);
    EXPECT_GT(Time::time(), at);
    EXPECT_FALSE(Application::isPaused());
}

// A pause of another owner (a full-screen ad) outlives the tap that ends the focus pause.
TEST_F(FocusPause_, TheTapEndsOnlyTheFocusPause) {
    PauseHold ad = GamePause::Hold(PauseReason::Ad);
    FocusPause::Lost();
    FocusPause::Regained();
    EXPECT_TRUE(FocusPause::TakeTap());
    EXPECT_TRUE(GamePause::IsHeld(PauseReason::Ad));
    EXPECT_FALSE(GamePause::IsHeld(PauseReason::FocusLoss));
}
