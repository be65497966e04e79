/*
 * Runs the end-of-level win flow on a small UI built by hand: the progress gauge for the next
 * character, the unlock screen behind it, and the reward block with its plain button or multiplier
 * bar. The fixture creates the shared values and events first, then wires the screens to them, so
 * a test can set a value and the screen sees it. Ad readiness and values are set before the screen
 * opens, because the choice between gauge, bar and plain button is made from them at that point.
 * After that, tests tap buttons, let time run and check the balance, the log and the next-level
 * event.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "game/level/GameManager.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/UISendToWallet.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/persistence/SaveData.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/AssetProgressionGauge.h"
#include "game/ui/AssetProgressionScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinScreen.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/loop/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "support/ExpectLogged.h"

using namespace game;
using engine::Vector2;
using ui_testing::MakeData;
using ui_testing::MakeEvent;

namespace {
// The full-gauge pop: 0.3 s of scale.
engine::AnimationClip* PopClip() {
    // Built once, on the first call, and kept for the rest of the program, so the returned pointer
    // stays valid in every test that adds the clip.
    static engine::AnimationClip clip = [] {
        engine::AnimationClip c;
        // Takes the gauge's own constant, so the clip and the code that refers to it by name
        // cannot drift apart.
        c.name = AssetProgressionGauge::kPopClip;
        c.length = 0.3f;
        c.AddCurve("", engine::CurveProperty::LocalScale)
            .AddKey(0, engine::Vector3(1))
            .AddKey(0.15f, engine::Vector3(1.3f))
            .AddKey(0.3f, engine::Vector3(1));
        return c;
    }();
    return &clip;
}

// Returns the registered object itself, not a copy, so a switch set through this reference is what
// a later lookup of the same path finds.
RemoteConfigParams& WinConfig() {
    auto& registry = engine::AssetRegistry::Get();
    // Adding the config when it is absent is what makes it valid to dereference the lookup below.
    if (!registry.Contains("Config/RemoteConfigParams"))
        registry.Add("Config/RemoteConfigParams", std::make_unique<RemoteConfigParams>());
    return *registry.TryFind<RemoteConfigParams>("Config/RemoteConfigParams");
}

// Owns the values and events through unique_ptr, while the screens get plain pointers to them. The
// raw pointers at the end of the class refer to scene objects that the fixture does not delete
// itself.
class WinFlow : public ui_testing::UiFixture {
protected:
    // The base runs first because the canvas, the current level and the ad bridge used below come
    // from it. BuildScreens runs last, since it hands out the addresses of the values and events
    // created here.
    void SetUp() override {
        UiFixture::SetUp();
        engine::Application::SetEditorForTests(true);
        // Together these two switches make the base reward the plain fight score. They are set
        // again for each test because one test turns the second one on.
        WinConfig().overrideAutoBaseCurrency = true;
        WinConfig().enableAutoBaseCurrency = false;
        catalogue.Initialize();
        collected = MakeData<IntScriptableData>("CollectedGems", 0);
        // With this default of 3 the win is worth 1 + 3 = 4 gems, the figure that several tests
        // expect.
        endFightScore = MakeData<IntScriptableData>("EndFightScore", 3);
        scoreMultiplier = MakeData<IntScriptableData>("ScoreMultiplier", 1);
        gemsCollected = MakeEvent<IntScriptableEvent>("OnRewardMultiplierGemsCollected");
        nextLevel = MakeEvent<ScriptableEvent<>>("OnClickedOnNextLevel");
        // The owner and the number 1 identify this callback, which is why TearDown can remove it
        // with the same pair and no function.
        nextLevel->AddOnInvoked(engine::Callback<>::Lambda(this, 1, [this] { ++nextLevelRaised; }));
        currentLevel->SetValue(4);  // level 5: the channel allows plaques there
        BuildScreens();
    }
    void TearDown() override {
        nextLevel->RemoveOnInvoked(engine::Callback<>::Lambda(this, 1, nullptr));
        engine::Application::SetEditorForTests(false);
        UiFixture::TearDown();
    }
    // The position is an offset from the parent's centre. Buttons under one parent need offsets
    // more than their height of 120 apart, or their areas overlap.
    engine::Button* MakeButton(const char* name, engine::Transform* parent, Vector2 at) {
        auto* rect = engine::CreateUIObject(name, parent, {0.5f, 0.5f}, {300, 120}, at);
        rect->gameObject()->AddComponent<engine::Image>();
        return rect->gameObject()->AddComponent<engine::Button>();
    }
    engine::GameObject* Panel(const char* name, engine::Transform* parent) {
        auto* rect = engine::CreateUIObject(name, parent);
        rect->StretchToParent();
        return rect->gameObject();
    }
    // Objects stay inactive while their fields are filled in, so that code which runs on waking
    // finds its references already set. Keep new wiring ahead of the activation at the end.
    void BuildScreens() {
        auto* host = engine::GameObject::Create("UIManager");
        host->SetActive(false);
        ui = host->AddComponent<UIManager>();

        engine::GameObject* winObject = Panel("WinScreen", canvas->transform());
        // Everything built below this object stays asleep until the win screen is opened, whatever
        // the active flags of the children are.
        winObject->SetActive(false);
        win = winObject->AddComponent<WinScreen>();
        engine::GameObject* gaugeObject = Panel("Gauge", winObject->transform());
        gauge = gaugeObject->AddComponent<AssetProgressionGauge>();
        gauge->assetProgressionEmpty = engine::CreateUIObject<engine::Image>("Empty", gaugeObject->transform());
        gauge->assetProgressionImage = engine::CreateUIObject<engine::Image>("Fill", gaugeObject->transform());
        // The fill amount only affects the drawing of a filled image, and the tests read that
        // amount as the gauge's progress.
        gauge->assetProgressionImage->type = engine::Image::Type::Filled;
        gauge->progressionText = engine::CreateUIObject<engine::Text>("Percent", gaugeObject->transform());
        // The waits in the gauge tests rest on this one second: 1.7 s covers the short delay
        // before the fill and the fill itself.
        gauge->animateProgressionDuration = 1.f;
        auto* pop = gauge->assetProgressionImage->gameObject()->AddComponent<engine::Animation>();
        // The pop must start with the continue tap and not when the screen appears, because a test
        // checks that it is playing right after that tap.
        pop->playAutomatically = false;
        pop->AddClip(PopClip());
        gauge->progressionSpriteAnimation = pop;
        win->nextCharacterProgression = gauge;
        engine::Button* cont = MakeButton("ContinueButton", winObject->transform(), {0, -600});
        cont->onClick.Add(win, &WinScreen::OnClickNext);
        win->btnNext = cont->gameObject();

        engine::GameObject* block = Panel("CollectGemsBlock", winObject->transform());
        win->collectGemsBlock = block;
        // No click handler is added to this button here, unlike the continue, skip and unlock
        // buttons.
        win->nextLevelButton = MakeButton("NextLevelButton", block->transform(), {0, -400});
        auto* senderRect = engine::CreateUIObject("Reward", block->transform(), {0.5f, 0.5f}, {100, 100});
        win->winScreenSendToWallet = senderRect->gameObject()->AddComponent<UISendToWallet>();
        auto* barRect = engine::CreateUIObject("RewardMultiplier", block->transform(), {0.5f, 0.5f}, {900, 500});
        // Starts hidden, so a test that finds it active knows that opening the screen turned it
        // on.
        barRect->gameObject()->SetActive(false);
        bar = barRect->gameObject()->AddComponent<AdvancedRewardMultiplier>();
        bar->skipButton = MakeButton("SkipButton", barRect->transform(), {0, -200});
        bar->skipButton->onClick.Add(bar, &AdvancedRewardMultiplier::NormalCollect);
        auto* group = engine::CreateUIObject("CollectGroup", barRect->transform(), {0.5f, 0.5f}, {300, 120}, {0, 0});
        bar->collectButtonGroup = group->gameObject()->AddComponent<engine::CanvasGroup>();
        bar->rvCollectButton = MakeButton("MultiplierCollectButton", group->transform(), {0, 0});
        // The bar and the win screen share this value and the event below. The bar reports a
        // collect through the event, and the screen answers by paying and moving on.
        bar->collectedGems = collected.get();
        bar->onCollected = gemsCollected.get();
        win->rewardMultiplier = bar;
        win->collectedCurrency = collected.get();
        win->endFightScore = endFightScore.get();
        win->scoreMultiplier = scoreMultiplier.get();
        win->onRewardMultiplierGemsCollected = gemsCollected.get();
        win->onClickedOnNextLevel = nextLevel.get();

        engine::GameObject* unlockObject = Panel("AssetProgressionScreen", canvas->transform());
        unlockObject->SetActive(false);
        unlock = unlockObject->AddComponent<AssetProgressionScreen>();
        engine::GameObject* buttons = Panel("Buttons", unlockObject->transform());
        unlock->buttonsGroup = buttons;
        unlock->rvGetItButton = MakeButton("GetItButton", buttons->transform(), {0, -300});
        // The handlers belong to UnlockScreen, and the asset progression screen is used here
        // through that type.
        unlock->rvGetItButton->onClick.Add(unlock, &UnlockScreen::OnGetItRewarded);
        unlock->loseItButton = MakeButton("LoseItButton", buttons->transform(), {0, -500});
        unlock->loseItButton->onClick.Add(unlock, &UnlockScreen::OnLoseIt);

        ui->winScreen = winObject;
        ui->assetProgressionScreen = unlock;
        // Wakes the manager only now that both of its screens are assigned; the step then gives it
        // a frame to start.
        host->SetActive(true);
        Step();
    }
    // On "oppo" the screen opens with the "level_win" plaque, which pauses the game until it
    // ends; the screen goes on after it.
    void ShowWinScreen() {
        ui->OpenWinScreen();
        Step();
        SitOutFullScreenAds();
    }
    // Reads the object's own flag, so the answer does not change when the win screen above it is
    // closed. The same holds for RewardShown.
    bool GaugeShown() const { return gauge->gameObject()->activeSelf(); }
    bool RewardShown() const { return win->collectGemsBlock->activeSelf(); }

    ui_testing::Catalogue catalogue;
    std::unique_ptr<IntScriptableData> collected, endFightScore, scoreMultiplier;
    std::unique_ptr<IntScriptableEvent> gemsCollected;
    std::unique_ptr<ScriptableEvent<>> nextLevel;
    int nextLevelRaised = 0;
    UIManager* ui = nullptr;
    WinScreen* win = nullptr;
    AssetProgressionGauge* gauge = nullptr;
    AdvancedRewardMultiplier* bar = nullptr;
    AssetProgressionScreen* unlock = nullptr;
};
}  // namespace

TEST_F(WinFlow, WithoutAFastVideoTheGaugeIsSkippedAndTheRewardShowsAtOnce) {
    // The gauge depends on this video being ready. The win video is left available, so only the
    // gauge is affected.
    bridge->SetReady("fast_mfzs", false);
    ShowWinScreen();
    EXPECT_FALSE(GaugeShown());
    EXPECT_TRUE(RewardShown());
    // One gem plus the default fight score of 3.
    EXPECT_EQ(collected->Value(), 1 + 3);
    EXPECT_EQ(catalogue.Character("Rex")->GetProgression(), 0) << "no win points without the gauge";
}

TEST_F(WinFlow, WithEveryMonsterUnlockedTheGaugeIsSkippedWhateverTheAds) {
    // Leaves no character to progress towards. The fast video stays ready, so the missing gauge
    // can only come from the catalogue.
    for (const char* n : {"Rex", "Kong", "Titan"}) catalogue.Character(n)->Unlock();
    ShowWinScreen();
    EXPECT_FALSE(GaugeShown());
    EXPECT_TRUE(RewardShown());
}

TEST_F(WinFlow, EightyReachesAHundredThenPopsAndOpensTheUnlockScreen) {
    CharacterType* rex = catalogue.Character("Rex");
    // A win adds 20 points, so 80 lands exactly on 100 and takes the longest path: fill, pop,
    // unlock screen, then reward.
    rex->progression.SetValue(80);
    ShowWinScreen();
    EXPECT_TRUE(GaugeShown());
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(gauge->progressionText->text, "80%");
    // The continue button stays hidden until the fill has ended, so the player cannot leave
    // halfway through.
    EXPECT_FALSE(win->btnNext->activeSelf());
    // Long enough for the fill to start but not to end. Progress is already stored by then, so it
    // does not depend on the animation finishing.
    Run(0.6);
    EXPECT_EQ(rex->GetProgression(), 100) << "stored as soon as the fill starts";
    Run(1.1);
    EXPECT_EQ(gauge->progressionText->text, "100%");
    EXPECT_FLOAT_EQ(gauge->assetProgressionImage->fillAmount, 1.f);
    ASSERT_TRUE(win->btnNext->activeSelf());

    Tap(win->btnNext->GetComponent<engine::Button>());
    EXPECT_TRUE(gauge->progressionSpriteAnimation->isPlaying());
    EXPECT_FALSE(gauge->progressionText->gameObject()->activeSelf());
    EXPECT_FALSE(unlock->gameObject()->activeSelf()) << "the pop plays first";
    // Outlasts the 0.3 s pop clip, after which the unlock screen may open.
    Run(0.4);
    ASSERT_TRUE(unlock->gameObject()->activeSelf());
    EXPECT_EQ(unlock->_character, rex);
    EXPECT_FALSE(RewardShown());
    Run(1.1);  // the roar
    ASSERT_TRUE(unlock->buttonsGroup->activeSelf());
    // Turning the character down sets its progress back to 0 and makes the next one in the
    // catalogue, Kong, the one to unlock.
    Tap(unlock->loseItButton.get());
    EXPECT_FALSE(unlock->gameObject()->activeSelf());
    EXPECT_TRUE(RewardShown()) << "closing the unlock screen brings the reward";
    EXPECT_EQ(rex->GetProgression(), 0);
    EXPECT_EQ(catalogue.save.NextUnlockableCharacter(), catalogue.Character("Kong"));
}

TEST_F(WinFlow, SixtyReachesEightyAndTheContinueButtonGoesStraightToTheReward) {
    // 60 + 20 = 80 stays below 100, so there is neither a pop nor an unlock screen between the
    // continue tap and the reward.
    catalogue.Character("Rex")->progression.SetValue(60);
    ShowWinScreen();
    Run(1.7);
    EXPECT_EQ(gauge->progressionText->text, "80%");
    Tap(win->btnNext->GetComponent<engine::Button>());
    EXPECT_FALSE(unlock->gameObject()->activeSelf());
    EXPECT_FALSE(GaugeShown());
    EXPECT_TRUE(RewardShown());
}

TEST_F(WinFlow, NinetyFillsToAHundredNotBeyond) {
    // 90 + 20 would be 110; both the text and the stored progress must stop at 100.
    catalogue.Character("Rex")->progression.SetValue(90);
    ShowWinScreen();
    Run(2.0);
    EXPECT_EQ(gauge->progressionText->text, "100%");
    EXPECT_EQ(catalogue.Character("Rex")->GetProgression(), 100);
}

TEST_F(WinFlow, WithoutAWinVideoOnlyThePlainButtonShowsAndPaysOnePlusTheFightScore) {
    // Without the win video the bar has nothing to offer, so the plain button takes its place.
    // Turning off the fast video as well skips the gauge and shows the reward at once.
    bridge->SetReady("level_win_mfzs", false);
    bridge->SetReady("fast_mfzs", false);
    // The expected payment is 1 + 12 = 13; the 37 gems already in the collected value must be
    // replaced, not added to.
    endFightScore->SetValue(12);
    collected->SetValue(37);  // the run's own gems are not the win's reward
    ShowWinScreen();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    ASSERT_TRUE(win->nextLevelButton->gameObject()->activeSelf());
    Tap(win->nextLevelButton.get());
    Tap(win->nextLevelButton.get());
    // The gems need time to reach the wallet, so the balance is read only after this wait.
    Run(1.0);
    EXPECT_EQ(Balance(), 13);
    EXPECT_EQ(LogLinesWith("Level reward: 13 gems (EndLevel)"), 1);
    EXPECT_EQ(nextLevelRaised, 1) << "a second tap neither pays nor raises again";
}

TEST_F(WinFlow, WithAWinVideoOnlyTheBarShowsAndItsSkipPaysThePlainAmount) {
    bridge->SetReady("fast_mfzs", false);
    ShowWinScreen();
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_FALSE(win->nextLevelButton->gameObject()->activeSelf());
    // The skip goes through the bar and its event, not through the plain button, hence the
    // DynamicMultiplier source in the log. The amount is still 1 + 3 = 4.
    Tap(bar->skipButton.get());
    Run(1.0);
    EXPECT_EQ(Balance(), 4);
    EXPECT_EQ(LogLinesWith("Level reward: 4 gems (DynamicMultiplier)"), 1);
    EXPECT_EQ(nextLevelRaised, 1);
}

TEST_F(WinFlow, AZeroGemCollectSkipsTheWalletAndMovesOnAtOnce) {
    bridge->SetReady("fast_mfzs", false);
    ShowWinScreen();
    // Raises the bar's event directly, as if a collect had given nothing. No time runs before the
    // next check, so the move to the next level must happen inside this call.
    gemsCollected->Invoke(0);
    EXPECT_EQ(nextLevelRaised, 1) << "in the same frame";
    // Gives a late payment the chance to show up before the balance is checked.
    Run(1.0);
    EXPECT_EQ(Balance(), 0);
}

TEST_F(WinFlow, AutoBaseCurrencyScalesTheBaseRewardByTheShareOfTheMaxMultiplier) {
    WinConfig().enableAutoBaseCurrency = true;
    // A game manager for its reward rule only: it has no level to build and says so when it starts.
    testing_support::ExpectLogged noLevel(testing_support::ExpectLogged::kErrors,
                                          "GameManager: no level to build (GameParams missing)");
    // Set while the manager does not exist yet, so the flag is already in place when it wakes.
    GameManager::SetInitializedMeta(true);
    auto* gmObject = engine::GameObject::Create("GameManager");
    gmObject->SetActive(false);
    GameManager* gm = gmObject->AddComponent<GameManager>();
    gm->testing = true;
    gmObject->SetActive(true);
    auto baseValue = MakeData<IntScriptableData>("BaseCurrencyValue", 40);
    IncrementalDataInt base;
    base.value = baseValue.get();
    gm->baseCurrency = &base;
    gm->SetEndOfLevelMaxMultiplier(5);
    bridge->SetReady("fast_mfzs", false);
    // The reward is 40 times the multiplier over the maximum of 5: 1 gives 8 and 3 gives 24. Above
    // the maximum the share is capped at one, so 7 gives 40, the same as 5.
    struct Case {
        int multiplier, reward;
    } cases[] = {{1, 8}, {3, 24}, {5, 40}, {7, 40}};
    for (const Case& c : cases) {
        scoreMultiplier->SetValue(c.multiplier);
        // The reward is worked out when the screen opens, so the screen has to be closed before
        // each case to be opened afresh.
        win->gameObject()->SetActive(false);
        ShowWinScreen();
        // The scaled reward replaces the fight score, and the usual one gem is then added on top
        // of it.
        EXPECT_EQ(endFightScore->Value(), c.reward) << "multiplier " << c.multiplier;
        EXPECT_EQ(collected->Value(), 1 + c.reward);
    }
    // The base data is local to this test while the manager lives on in the scene, so the pointer
    // is cleared before its target goes away.
    gm->baseCurrency = nullptr;
}

TEST_F(WinFlow, TheScoreMultiplierTextShowsOnlyAboveOne) {
    auto* text = engine::CreateUIObject<engine::Text>("Multiplier", win->transform());
    // Assigned before the first opening, so the text is in place when the screen wakes and reads
    // the multiplier.
    win->scoreMultiplierText = text;
    scoreMultiplier->SetValue(3);
    ShowWinScreen();
    EXPECT_TRUE(text->gameObject()->activeSelf()) << "the run's multiplier, set before the screen woke";
    // Changes the value while the screen is open; the text has to follow it without a reopening.
    scoreMultiplier->SetValue(1);
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(WinFlow, OnOppoTheWinPlaqueComesWithTheScreenOnlyWhenTheGaugeDoesNot) {
    // Opens the screen directly because ShowWinScreen would sit out the very plaque that this test
    // looks for.
    ui->OpenWinScreen();
    Step();
    EXPECT_TRUE(GaugeShown());
    EXPECT_EQ(ShowingAd(), "") << "no interstitial over the next monster's gauge";
    // Closes the screen so that the second opening decides again, this time without the fast
    // video.
    ui->winScreen->SetActive(false);
    bridge->SetReady("fast_mfzs", false);
    ui->OpenWinScreen();
    Step();
    EXPECT_FALSE(GaugeShown());
    EXPECT_EQ(ShowingAd(), "level_win");
}
