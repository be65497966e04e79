/*
 * Checks that a screen's tap shield comes up on opening and goes after a set time of running game.
 * The fixture hangs an inactive shield under an inactive screen, and the test opens that screen
 * twice, with an ad pause in between.
 */
#include <gtest/gtest.h>

#include "game/ui/TapLockout.h"
#include "platform/core/GameObject.h"
#include "platform/loop/GamePause.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {
class Lockout : public testing_support::EngineFixture {
protected:
    TapLockout* Make() {
        auto* screen = engine::GameObject::Create("Screen");
        // The screen stays closed until its length and shield are assigned, so the lockout cannot
        // begin half set up.
        screen->SetActive(false);
        shield = engine::GameObject::Create("TapShield");
        shield->transform()->SetParent(screen->transform());
        shield->SetActive(false);  // as content lays it out
        auto* lockout = screen->AddComponent<TapLockout>();
        lockout->lockSeconds = 0.6f;
        lockout->shield = shield;
        return lockout;
    }
    engine::GameObject* shield = nullptr;
};
}  // namespace

TEST_F(Lockout, TheShieldStaysForItsSecondsOfRunningGameEachTimeTheScreenOpens) {
    TapLockout* lockout = Make();
    EXPECT_FALSE(shield->activeSelf()) << "no shield while the screen is closed";
    // The second round shows that the countdown starts afresh on reopening and does not carry over
    // the finished one.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        lockout->gameObject()->SetActive(true);
        EXPECT_TRUE(shield->activeSelf());
        Run(0.3);
        {
            // An interstitial opening with the screen: its time does not count.
            engine::PauseHold ad = engine::GamePause::Hold(engine::PauseReason::Ad);
            Run(5.0);
            EXPECT_TRUE(shield->activeSelf());
        }
        // Time that counts so far is 0.3 + 0.25 = 0.55 s, just under the 0.6 s limit. The next 0.1
        // s makes 0.65 and crosses it. The 5 s under the pause are left out.
        Run(0.25);
        EXPECT_TRUE(lockout->locked());
        Run(0.1);
        EXPECT_FALSE(lockout->locked());
        EXPECT_FALSE(shield->activeSelf());
        lockout->gameObject()->SetActive(false);
    }
}
