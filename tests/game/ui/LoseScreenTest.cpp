/*
 * Exercises the screen shown after a lost level: which buttons it offers, when ads open over it,
 * and when the revive and retry events go out. The fixture builds a LoseScreen in code, wires it
 * to value assets and events that it owns itself, and counts how often those events are raised. A
 * test sets the flags, channel or gem amount it needs, activates the screen, then taps and runs
 * time forward. It reads the result from the button states, the open ad, the gem balance and the
 * two counters.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "game/foundation/GlobalDate.h"
#include "game/ui/LoseScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

using namespace game;
using ui_testing::MakeData;
using ui_testing::MakeEvent;

namespace {
class LoseFlow : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        collected = MakeData<IntScriptableData>("CollectedGems", 7);
        revived = MakeData<BoolScriptableData>("PlayerRevived", false);
        tryAgain = MakeEvent<ScriptableEvent<>>("OnClickedOnTryAgain");
        reviveRewarded = MakeEvent<ScriptableEvent<>>("OnRvRevivePlayerRewarded");
        // The owner pointer and the number together name this subscription. TearDown passes the
        // same pair with a null callable, so the two places must stay in step.
        tryAgain->AddOnInvoked(engine::Callback<>::Lambda(this, 1, [this] { ++retries; }));
        reviveRewarded->AddOnInvoked(engine::Callback<>::Lambda(this, 2, [this] { ++revives; }));
        currentLevel->SetValue(4);
    }
    void TearDown() override {
        // Both handlers capture the fixture, so they are taken off before the base teardown runs
        // and before the fixture goes away.
        tryAgain->RemoveOnInvoked(engine::Callback<>::Lambda(this, 1, nullptr));
        reviveRewarded->RemoveOnInvoked(engine::Callback<>::Lambda(this, 2, nullptr));
        UiFixture::TearDown();
    }
    engine::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 at) {
        auto* rect = engine::CreateUIObject(name, parent, {0.5f, 0.5f}, {400, 140}, at);
        rect->gameObject()->AddComponent<engine::Image>();
        return rect->gameObject()->AddComponent<engine::Button>();
    }
    // Built once per test, as the scene is for every level; `wired` false leaves out the revive flag.
    LoseScreen* Build(bool wired = true) {
        auto* rect = engine::CreateUIObject("LoseScreen", canvas->transform());
        rect->StretchToParent();
        // Kept inactive while its references are filled in, so that Show is the first activation
        // and the screen wakes with its wiring complete.
        rect->gameObject()->SetActive(false);
        auto* screen = rect->gameObject()->AddComponent<LoseScreen>();
        screen->rvRevive = MakeButton("ReviveButton", rect->transform(), {0, -200});
        screen->rvRevive->onClick.Add(screen, &LoseScreen::OnRvRevivePlayer);
        screen->reviveBubble = engine::CreateUIObject("Bubble", rect->transform())->gameObject();
        screen->tryAgainButton = MakeButton("TryAgainButton", rect->transform(), {0, -500});
        screen->tryAgainButtonText =
            engine::CreateUIObject<engine::Text>("Caption", screen->tryAgainButton->transform());
        screen->characterThirdEvolutionImage = engine::CreateUIObject<engine::Image>("Monster", rect->transform());
        screen->collectedCurrency = collected.get();
        screen->onClickedOnTryAgain = tryAgain.get();
        screen->playerRevived = wired ? revived.get() : nullptr;
        screen->onRvRevivePlayerRewarded = reviveRewarded.get();
        return screen;
    }
    // Runs one frame after the activation, so the checks that follow see the screen after an
    // update.
    void Show(LoseScreen* s) {
        s->gameObject()->SetActive(true);
        Step();
    }
    static bool ReviveOffered(LoseScreen* s) { return s->rvRevive->gameObject()->activeSelf(); }
    static const std::string& Caption(LoseScreen* s) { return s->tryAgainButtonText->text; }

    std::unique_ptr<IntScriptableData> collected;
    std::unique_ptr<BoolScriptableData> revived;
    std::unique_ptr<ScriptableEvent<>> tryAgain, reviveRewarded;
    int retries = 0, revives = 0;
};
}  // namespace

TEST_F(LoseFlow, AReadyVideoOffersTheReviveAndTheSecondButtonGivesUp) {
    LoseScreen* s = Build();
    Show(s);
    EXPECT_TRUE(ReviveOffered(s));
    EXPECT_EQ(Caption(s), "放 弃");
    EXPECT_EQ(ShowingAd(), "") << "on oppo no interstitial covers the revive offer";
    Run(0.7);  // the screen's tap lockout
    Tap(s->tryAgainButton.get());
    EXPECT_EQ(ShowingAd(), "level_fail") << "it comes when the player gives up the offer";
}

TEST_F(LoseFlow, NoReviveIsOfferedWithoutAVideoAfterARevivalOrWithoutTheFlag) {
    // Each row takes away one condition of the offer and leaves the others met, so a failure
    // points to that condition.
    struct Case {
        const char* why;
        bool videoReady, alreadyRevived, wired;
    } cases[] = {{"no video ready", false, false, true},
                 {"already revived in this level", true, true, true},
                 {"no revive flag wired", true, false, false}};
    for (const Case& c : cases) {
        bridge->SetReady("level_fail_mfzs", c.videoReady);
        revived->SetValue(c.alreadyRevived);
        LoseScreen* s = Build(c.wired);
        Show(s);
        EXPECT_FALSE(ReviveOffered(s)) << c.why;
        EXPECT_EQ(Caption(s), "再来一次") << c.why;
        // The bubble is checked for the two cases where no revive can come in this level. For a
        // video that is merely not ready its state is left open.
        if (c.alreadyRevived || !c.wired) {
            EXPECT_FALSE(s->reviveBubble->activeSelf()) << c.why;
        }
        // The screen goes before the next row builds its own, and the frame lets the destruction
        // take effect.
        engine::Object::Destroy(s->gameObject());
        Step();
    }
}

TEST_F(LoseFlow, AWatchedReviveRaisesTheRewardAndHidesTheScreen) {
    LoseScreen* s = Build();
    Show(s);
    VideosWatchedAtOnce();
    bridge->PressClose();
    Run(6.0);  // the plaque of the screen ends first
    Tap(s->rvRevive.get());
    // A few frames are enough, because videos count as watched at once here and no playing time
    // has to pass.
    Step(3);
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(retries, 0);
}

TEST_F(LoseFlow, AReviveVideoClosedEarlyLeavesTheScreenWithBothButtons) {
    LoseScreen* s = Build();
    Show(s);
    Run(6.0);
    // The video ends by being closed, with the close button coming after 0.1 s. The 0.5 s run
    // below therefore covers the whole failed attempt, and the zero count of revives is its final
    // result.
    bridge->SetVideoEnding(engine::VideoEnding::Close);
    bridge->SetCloseButtonAfter(0.1);
    Tap(s->rvRevive.get());
    Run(0.5);
    EXPECT_EQ(revives, 0);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_TRUE(ReviveOffered(s));
    EXPECT_TRUE(s->tryAgainButton->gameObject()->activeSelf());
}

TEST_F(LoseFlow, GivingUpKeepsTheGemsThenRetriesOnce) {
    // Set before the screen is shown, because both the ad on showing and the ad on giving up
    // depend on the channel.
    GlobalDate::channel = "vivo";
    LoseScreen* s = Build();
    Show(s);
    EXPECT_EQ(ShowingAd(), "") << "outside oppo not on showing";
    Tap(s->tryAgainButton.get());
    // A second tap on the same button must add nothing: the end of the test expects one retry and
    // a balance of 7, not 14.
    Tap(s->tryAgainButton.get());
    EXPECT_EQ(ShowingAd(), "level_fail") << "outside oppo on giving up";
    EXPECT_FALSE(ReviveOffered(s));
    EXPECT_EQ(retries, 0) << "not before the gems are credited";
    SitOutFullScreenAds();
    EXPECT_EQ(retries, 0) << "the plaque paused the credit";
    // The credit takes half a second of running game, and that time stood still under the ad. A
    // run of 0.6 s after the ad therefore gets just past it.
    Run(0.6);
    EXPECT_EQ(Balance(), 7);
    EXPECT_EQ(retries, 1);
}

TEST_F(LoseFlow, GivingUpWithNoGemsStillWaitsForTheCreditThenRetries) {
    // With nothing to credit the balance cannot show that the wait took place, so the retry count
    // is read before and after it.
    collected->SetValue(0);
    LoseScreen* s = Build();
    Show(s);
    Tap(s->tryAgainButton.get());
    Step();
    EXPECT_EQ(retries, 0) << "the credit of nothing still takes its half second";
    SitOutFullScreenAds();
    Run(0.6);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(Balance(), 0);
}
