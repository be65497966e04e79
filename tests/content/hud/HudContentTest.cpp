/*
 * Builds the whole HUD without the game's scenes and tests it as a player meets it: taps go
 * through the input and the raycaster, and results are read from events, stored values and screen
 * rectangles. The fixture loads the content once, then gives each test a new settings store,
 * channel bridge, ad manager, currency manager and HUD, in that order. The later tests check
 * layout on three phone heights, against the ads and against the fight's tap prompt. Screen size
 * and channel are global, so SetUp sets them again for every test.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Layers.h"
#include "content/ui/EnvironmentClips.h"
#include "content/ui/UiContent.h"
#include "content/ads/AdsContent.h"
#include "game/ads/NativeAdManger.h"
#include "game/foundation/DataBankAssets.h"
#include "game/foundation/GlobalDate.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/CharacterType.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/MetaAssets.h"
#include "game/persistence/SaveData.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/AssetProgressionScreen.h"
#include "game/ui/SuperMonsterScreen.h"
#include "game/ui/WeaponUnlockScreen.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "game/ui/HudSettings.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/SpriteLibrary.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoClip.h"
#include "game/ui/UnlockScreen.h"
#include "game/ui/WinScreen.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/sdk/overlay/ChannelOverlay.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TapArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIMesh.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace game;

namespace {
class Hud : public testing_support::EngineFixture {
protected:
    static void SetUpTestSuite() {
        // A static initialiser runs once per process, so the content is not registered twice if
        // the suite is set up again, as happens when the tests are repeated.
        static bool loaded = [] {
            content::RegisterAll();
            content::RegisterUiContent();
            engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
            game::EnableAllDataBankAssets();
            return true;
        }();
        (void)loaded;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SettingsStore::Open(dir.File("settings.db"));
        bridge = std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), dir.path());
        // Videos end at once, so a test that taps a video button does not have to wait for
        // playback.
        bridge->SetVideoEnding(engine::VideoEnding::Instant);
        engine::ChannelSdk::Install(bridge);
        engine::Input::InstallFrameHook();
        // All fixed tap points and layout checks assume this 1080 x 1920 screen. Tests that change
        // the height rely on this line to bring it back for the next test.
        engine::Camera::screenWidth = 1080;
        engine::Camera::screenHeight = 1920;
        GlobalDate::channel = "oppo";
        content::RegisterLayers();
        content::ads::BuildNativeAdManger(Int("CurrentLevel"));
        auto* economy = engine::GameObject::Create("Economy");
        // The object stays inactive until the currency manager's fields are filled in, so
        // activation does not find it half set up.
        economy->SetActive(false);
        auto* currency = economy->AddComponent<CurrencyManager>();
        currency->currency = Int("Total Money");
        currency->giveMoneySendDuration =
            engine::AssetRegistry::Get().TryFind<FloatScriptableData>("GiveMoneySendDuration");
        economy->SetActive(true);
        rig = content::BuildHud();
        // One frame lets the new objects start up and be laid out before the first check.
        Step();
    }
    void TearDown() override {
        // The engine's own teardown comes first, while the channel bridge and the settings store
        // are still there for whatever uses them on the way out.
        EngineFixture::TearDown();
        engine::ChannelSdk::Install(nullptr);
        engine::SettingsStore::Close();
        engine::Camera::screenWidth = 540;
        engine::Camera::screenHeight = 960;
    }
    // Looks up a shared value by asset name. A wrong name gives null, which the callers use
    // directly.
    static IntScriptableData* Int(const char* name) {
        return engine::AssetRegistry::Get().TryFind<IntScriptableData>(name);
    }
    template <class E>
    static E* Event(const char* name) {
        return engine::AssetRegistry::Get().TryFind<E>(name);
    }
    // The search includes inactive objects, so buttons on closed screens are found as well. The
    // result is null both when the object is missing and when it has no button.
    static engine::Button* Named(const char* name) {
        engine::GameObject* g = engine::World::Get().FindByName(name, true);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    }
    // Presses and releases at the centre of the button, with a frame after each, so the press and
    // the release are seen separately. The tap is aimed at the screen and not at the button:
    // anything lying on top takes it instead. The button must be visible; otherwise the helper
    // records a failure and returns.
    void Tap(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->gameObject()->activeInHierarchy()) << b->gameObject()->name;
        engine::Vector2 at = b->GetComponent<engine::RectTransform>()->screenRect().center();
        engine::Input::FeedPointerDown(at);
        Step();
        engine::Input::FeedPointerUp(at);
        Step();
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlives
    // the bridge that was given its path.
    testing_support::TempDir dir;
    std::shared_ptr<engine::DesktopChannelBridge> bridge;
    content::HudRig rig;
};
}  // namespace

// Two kinds of link are checked: names by which buttons are looked up, and references the manager
// holds. A renamed object or a forgotten assignment is caught here and not later on the one screen
// that uses it.
TEST_F(Hud, EveryNamedButtonExistsAndTheManagerIsWiredWhole) {
    using namespace content::ui_names;
    for (const char* name : {kSettingsButton,      kSettingsCloseButton, kScreenShakeButton, kHitFlashesButton,
                             kBatterySaverButton,  kSteeringButton,      kGMButton,          kOfflineClaimButton,
                             kOfflineVideoButton,  kRateButton,          kRateLaterButton,   kStarRateButton,
                             kStarLaterButton,     kStarNeverButton,     kSoundButton,       kHapticsButton,
                             kPrivacyPolicyButton, kUserAgreementButton, kMoreGamesButton,   kUserFeedbackButton,
                             kStartBiggerButton,   kContinueButton,      kNextLevelButton,   kMultiplierCollectButton,
                             kSkipButton,          kReviveButton,        kTryAgainButton,    kGetItButton,
                             kLoseItButton,        kTryButton,           kCloseButton})
        EXPECT_NE(Named(name), nullptr) << name;
    UIManager* ui = rig.ui.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->_ui) << "found by its name";
    EXPECT_TRUE(ui->tutorial && ui->winScreen && ui->loseScreen && ui->tryScreen && ui->assetProgressionScreen &&
                ui->weaponUnlockScreen && ui->hitVignette && ui->rvStartBiggerButton && ui->endFightUI && ui->tapFast &&
                ui->playerHealthBarFill && ui->enemyHealthBarFill && ui->playerName && ui->enemyName &&
                ui->healthLeftPlayer && ui->healthLeftEnemy && ui->damageDealtToPlayerPos &&
                ui->damageDealtToEnemyPos && ui->damageDealtTextTemplate && ui->hitEnemyEmoteText &&
                ui->finishHimText && ui->brutalityText && ui->finalAttackGauge && ui->finalAttackGaugeArrow &&
                ui->levelNumText && ui->upgradeProgressBarContainer && ui->upgradeProgressBarBase &&
                ui->upgradeProgressFill && ui->currentEvolutionPhaseNo && ui->nextEvolutionPhaseNo && ui->maxLevelGO &&
                ui->soundToggleButton && ui->hapticsToggleButton && ui->btn_userFeedbook && ui->txt_qq);
    EXPECT_TRUE(ui->collectedCurrency && ui->endFightScore && ui->scoreMultiplier);
    EXPECT_FALSE(ui->hitEnemyEmoteTexts.empty());
    EXPECT_EQ(ui->evolutionProgressBarColors.size(), 3u);
    EXPECT_FALSE(ui->rvStartBiggerButton->gameObject()->activeSelf()) << "the slot waits for its offer";
}

// The level value counts from 0 and the title from 1, so 4 is shown as level 5. The tap is then
// tried on the open title, on the settings gear and inside the sheet, and only the first may start
// the run.
TEST_F(Hud, TheTitleShowsTheLevelFromOneAndItsTapStartsTheRun) {
    Int("CurrentLevel")->SetValue(4);
    EXPECT_EQ(rig.ui->levelNumText->text, "第 5 关");
    int taps = 0;
    auto* tap = Event<ScriptableEvent<>>("OnTapToStart");
    // The owner pointer and the number identify the callback. The removal at the end passes the
    // same pair with no function, and it has to happen because the event is a shared asset that
    // outlives this test's local counter.
    tap->AddOnInvoked(engine::Callback<>::Lambda(&taps, 1, [&taps] { ++taps; }));
    engine::Input::FeedPointerDown({540, 900});
    Step();
    engine::Input::FeedPointerUp({540, 900});
    Step();
    EXPECT_EQ(taps, 1);
    Tap(Named(content::ui_names::kSettingsButton));
    Tap(Named(content::ui_names::kSoundButton));
    EXPECT_EQ(taps, 1) << "the settings gear and its sheet are no tap to start";
    // One tap on the sound button switches sound off and stores 0. The default of -1 shows that
    // the key was really written.
    EXPECT_EQ(game::SaveData::GetInt(kSoundOnKey, -1), 0);
    Tap(Named(content::ui_names::kSettingsCloseButton));
    EXPECT_FALSE(Named(content::ui_names::kSoundButton)->gameObject()->activeInHierarchy());
    tap->RemoveOnInvoked(engine::Callback<>::Lambda(&taps, 1, nullptr));
}

// With no ad ready the win screen offers no multiplier, only the plain button. The amount on its
// caption and the amount paid must agree: here both are 7.
TEST_F(Hud, ThePlainNextLevelButtonPaysAndRaisesTheNextLevel) {
    bridge->SetReadyNone();
    int next = 0;
    auto* event = Event<ScriptableEvent<>>("OnClickedOnNextLevel");
    event->AddOnInvoked(engine::Callback<>::Lambda(&next, 2, [&next] { ++next; }));
    int before = Int("Total Money")->Value();
    Int("EndFightScore")->SetValue(6);
    rig.ui->OpenWinScreen();
    Step();
    engine::Button* button = Named(content::ui_names::kNextLevelButton);
    EXPECT_FALSE(Named(content::ui_names::kMultiplierCollectButton)->gameObject()->activeInHierarchy());
    EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->text, "领取 +7");
    Run(0.7);  // the screen's tap lockout
    Tap(button);
    // Leaves time for the payment and the event that follows the tap; both are checked after it,
    // and the event must come exactly once.
    Run(1.5);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Int("Total Money")->Value(), before + 7);
    event->RemoveOnInvoked(engine::Callback<>::Lambda(&next, 2, nullptr));
}

TEST_F(Hud, TheMultiplierBarSweepsAfterItsAppearanceAndItsButtonPaysTheZone) {
    bridge->SetReady("fast_mfzs", false);
    // Starts at -1, which no payout can give, so a missing event is not mistaken for a payout of
    // zero gems.
    int paid = -1;
    auto* event = Event<IntScriptableEvent>("OnRewardMultiplierGemsCollected");
    event->AddOnInvoked(engine::Callback<int>::Lambda(&paid, 3, [&paid](int v) { paid = v; }));
    rig.ui->OpenWinScreen();
    Step();
    AdvancedRewardMultiplier* bar = rig.rewardMultiplier.get();
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_EQ(bar->multipliersData.size(), HudSettings::Find()->multiplierZones.size()) << "the authored zones";
    Run(0.6);
    EXPECT_TRUE(bar->_animateArrow) << "the appearance animation started the sweep";
    // The arrow's position is compared with itself a few frames later, which shows that it moves
    // without depending on where the sweep begins.
    float f0 = bar->CursorFraction();
    Step(3);
    EXPECT_NE(bar->CursorFraction(), f0);
    // Read before the tap so that the expected payout uses the gems the screen was opened with.
    // With 5 gems and the arrow in a zone of 3, the event would carry 15.
    int gems = Int("CollectedGems")->Value();
    Tap(Named(content::ui_names::kMultiplierCollectButton));
    Step(3);
    // The tap must stop the arrow first; otherwise the multiplier read below could differ from the
    // one that was paid.
    EXPECT_FALSE(bar->_animateArrow);
    EXPECT_GE(bar->CurrentMultiplier(), 2) << "every point of the authored gauge lies in a zone";
    EXPECT_EQ(paid, gems * bar->CurrentMultiplier());
    event->RemoveOnInvoked(engine::Callback<int>::Lambda(&paid, 3, nullptr));
}

TEST_F(Hud, TheTryAgainButtonKeepsTheGemsAndRestarts) {
    int retries = 0;
    auto* event = Event<ScriptableEvent<>>("OnClickedOnTryAgain");
    event->AddOnInvoked(engine::Callback<>::Lambda(&retries, 4, [&retries] { ++retries; }));
    Int("CollectedGems")->SetValue(9);
    rig.ui->OpenLoseScreen();
    Step();
    EXPECT_TRUE(Named(content::ui_names::kReviveButton)->gameObject()->activeInHierarchy());
    engine::Button* tryAgain = Named(content::ui_names::kTryAgainButton);
    // While a revive is on offer, the button beside it reads as giving up.
    EXPECT_EQ(tryAgain->GetComponentInChildren<engine::Text>()->text, "放 弃");
    // Closes the ad that the lose screen brings up; the wait that follows covers the time in which
    // the screen cannot be used.
    bridge->PressClose();
    Run(6);  // the lose screen's plaque
    Tap(tryAgain);
    Run(1.0);
    // A count of one also shows that a single tap does not raise the restart twice.
    EXPECT_EQ(retries, 1);
    event->RemoveOnInvoked(engine::Callback<>::Lambda(&retries, 4, nullptr));
}

// The native ad opens with the win and lose screens and stays up under the unlock screens that
// open over the win screen; a tap on any of their buttons must still reach the button, on a
// 16:9 phone and on taller ones (19.5:9 and 20:9).
TEST_F(Hud, TheNativeAdLeavesEveryEndOfLevelButtonFree) {
    using namespace content::ui_names;
    // The overlay draws the channel's ads as objects in the scene, which lets the raycaster find
    // them like any other element.
    engine::ChannelOverlay::Install();
    UnlockScreen* monster = rig.ui->assetProgressionScreen.get();
    UnlockScreen* weapon = rig.ui->weaponUnlockScreen.get();
    ASSERT_TRUE(monster && weapon);
    auto find = [](const char* name) { return engine::World::Get().FindByName(name, true); };
    // One arrangement of a screen: the buttons that must be reachable, and the parts that are not
    // visible together with them.
    struct Shown {
        engine::GameObject* screen;
        std::vector<engine::Button*> buttons;
        std::vector<engine::GameObject*> hidden;  // what the screen does not show along with them
    };
    engine::GameObject* win = rig.ui->winScreen.get();
    // The win screen is listed three times because its buttons take turns. Showing them all at
    // once would make them cover one another and blame the ad for it.
    const std::vector<Shown> shown = {
        {win, {Named(kContinueButton)}, {find("CollectGemsBlock")}},
        {win,
         {Named(kMultiplierCollectButton), Named(kSkipButton)},
         {find("NextMonsterGauge"), find(kContinueButton), find(kNextLevelButton)}},
        {win, {Named(kNextLevelButton)}, {find("NextMonsterGauge"), find(kContinueButton), find("RewardMultiplier")}},
        {rig.ui->loseScreen.get(), {Named(kReviveButton), Named(kTryAgainButton)}, {}},
        {monster->gameObject(), {monster->rvGetItButton.get(), monster->loseItButton.get()}, {}},
        {weapon->gameObject(), {weapon->rvGetItButton.get(), weapon->loseItButton.get()}, {}},
    };
    find("TapToStart")->SetActive(false);  // the title is gone by the end of the level
    // Only their layout counts here: without their logic the unlock screens stay as laid out.
    monster->SetEnabled(false);
    // Switched off so that the unlock screens do not rearrange or close themselves while they are
    // being measured.
    weapon->SetEnabled(false);
    for (int height : {1920, 2340, 2400}) {
        engine::Camera::screenHeight = height;
        // Opened anew for every height, so the ad is placed for the screen size being tested.
        NativeAdManger::Instance()->OpenNativeAd();
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.screen->name + " at 1080 x " + std::to_string(height));
            // All screens are hidden before one is shown, since a screen left open would sit in
            // the same place and catch the raycast.
            for (const Shown& other : shown) other.screen->SetActive(false);
            s.screen->SetActive(true);
            for (engine::Button* button : s.buttons) {
                ASSERT_NE(button, nullptr);
                // Walks up from the button and switches on every parent, because an earlier
                // arrangement may have hidden one of them. This has to come before the hiding
                // below, which it could otherwise undo.
                for (engine::Transform* t = button->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
            }
            for (engine::GameObject* g : s.hidden) {
                ASSERT_NE(g, nullptr);
                g->SetActive(false);
            }
            Run(0.7);  // past the screen's tap lockout
            engine::GameObject* ad = engine::ChannelOverlay::Current()->AreaAdObject("load_msg");
            ASSERT_NE(ad, nullptr) << "the native ad is up";
            for (engine::Button* button : s.buttons) {
                engine::Vector2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
                // Asks what a finger at the button's centre would really hit. The topmost object
                // may be a part of the button, such as its caption, so anything within the button
                // counts.
                engine::RaycastResult top = engine::UIRaycaster::Raycast(at);
                ASSERT_NE(top.gameObject, nullptr) << button->gameObject()->name;
                EXPECT_TRUE(top.gameObject->transform()->IsChildOf(button->transform()))
                    << button->gameObject()->name << " lies under " << top.gameObject->name;
            }
        }
        NativeAdManger::Instance()->CloseNativeAd();
        Step();
    }
}

// The title's buttons and texts keep clear of the banner strip and the native ad, on 16:9, 19.5:9 and 20:9
// phones, with the customer-service line ("oppo") or the feedback button ("vivo").
TEST_F(Hud, NothingOnTheTitleLiesUnderTheBannerOrTheNativeAd) {
    engine::ChannelOverlay::Install();
    engine::GameObject* title = rig.ui->tutorial.get();
    ASSERT_NE(title, nullptr);
    NativeAdManger* ads = NativeAdManger::Instance();
    ASSERT_NE(ads, nullptr);
    // Every shown button and caption under `root` keeps out of each of `covered`.
    auto checkClear = [](engine::GameObject* root, const std::vector<engine::Rect>& covered) {
        int checked = 0;
        for (auto* button : root->GetComponentsInChildren<engine::Button>(false)) {
            ++checked;
            const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
            for (const engine::Rect& ad : covered) EXPECT_FALSE(r.Overlaps(ad)) << button->gameObject()->name;
        }
        for (auto* text : root->GetComponentsInChildren<engine::Text>(false)) {
            // An empty text shows nothing, so its rectangle may lie under an ad.
            if (text->text.empty()) continue;
            ++checked;
            const engine::Rect r = text->GetComponent<engine::RectTransform>()->screenRect();
            for (const engine::Rect& ad : covered)
                EXPECT_FALSE(r.Overlaps(ad)) << text->gameObject()->name << " \"" << text->text << "\"";
        }
        return checked;
    };
    for (const char* channel : {"oppo", "vivo"}) {
        for (int height : {1920, 2340, 2400}) {
            SCOPED_TRACE(std::string(channel) + " at 1080 x " + std::to_string(height));
            engine::Camera::screenHeight = height;
            GlobalDate::channel = channel;
            // The HUD was built while the channel was "oppo", so the feedback button and the
            // service line are switched by hand to match the channel under test.
            if (rig.ui->btn_userFeedbook) rig.ui->btn_userFeedbook->SetActive(GlobalDate::channel == "vivo");
            if (rig.ui->txt_qq) rig.ui->txt_qq->SetActive(GlobalDate::channel == "oppo");
            // Outside one channel the banner and the native ad take turns: take each one's place.
            std::vector<engine::Rect> covered;
            // The banner is opened and measured before the native ad is requested, because opening
            // the second may take the first away. The copied rectangles stay valid for the checks
            // after that.
            ads->OpenBanner();
            Run(0.5);
            engine::GameObject* banner = engine::ChannelOverlay::Current()->bannerStrip();
            if (banner && banner->activeInHierarchy())
                covered.push_back(banner->GetComponent<engine::RectTransform>()->screenRect());
            ads->OpenNativeAd();
            Run(0.5);
            if (engine::GameObject* native = engine::ChannelOverlay::Current()->AreaAdObject("load_msg"))
                covered.push_back(native->GetComponent<engine::RectTransform>()->screenRect());
            // Two rectangles are required; with one ad missing, the clearance checks would pass
            // without having tested that ad.
            ASSERT_EQ(covered.size(), 2u) << "the banner and the native ad each came up";
            EXPECT_GT(checkClear(title, covered), 3);
            // The settings sheet carries the channel's links, over the title.
            if (engine::Button* settings = Named(content::ui_names::kSettingsButton)) {
                Run(0.7);
                Tap(settings);
                Run(0.5);
                // The search covers active objects only, so finding the sheet proves that the tap
                // opened it.
                engine::GameObject* sheet = engine::World::Get().FindByName("SettingsSheet", false);
                ASSERT_NE(sheet, nullptr) << "the sheet opens";
                EXPECT_GT(checkClear(sheet, covered), 3);
                // Closed again so that the next height and channel start from the bare title.
                if (engine::Button* close = Named(content::ui_names::kSettingsCloseButton)) Tap(close);
                Run(0.5);
            }
            ads->CloseNativeAd();
            Step();
        }
    }
}

// The hit vignette zooms in from off screen; its edges must never come inside the screen.
TEST_F(Hud, TheHitVignetteNeverShrinksInsideTheScreen) {
    engine::Animator* vignette = rig.ui->hitVignette.get();
    ASSERT_NE(vignette, nullptr);
    vignette->SetTrigger("Hit");
    // The extremes start beyond any expected scale, so the first frame replaces both.
    float smallest = 1e9f, largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        float scale = vignette->transform()->localScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_LT(smallest, 1.1f) << "the hit brings the red edges in";
    // At a scale of 1 the edges meet the screen's border; anything smaller would show them inside.
    // The small allowance is for rounding.
    EXPECT_GE(smallest, 1.f - 1e-4f);
    EXPECT_GT(largest, 2.f) << "and sends them back out";
}

// Every caption of the HUD and its screens draws from a single glyph page: one that straddles
// pages costs a draw per page switch in each of its outline passes (hundreds a frame).
TEST_F(Hud, EveryCaptionDrawsInOneBatch) {
    int captions = 0;
    // Inactive objects are included, so captions on closed screens are covered without opening
    // each one.
    for (engine::Text* text : engine::World::Get().FindObjectsOfType<engine::Text>(true)) {
        engine::UIMesh mesh;
        text->PopulateMesh(mesh);
        // Captions with nothing to draw are skipped and not counted.
        if (mesh.indices.empty()) continue;
        ++captions;
        int runs = 0;
        // Counts the runs that hold indices, as an empty one draws nothing. A caption whose glyphs
        // lie on two pages would give at least two.
        for (const engine::UIMesh::Run& run : mesh.runs) runs += run.indexCount > 0 ? 1 : 0;
        EXPECT_EQ(runs, 1) << text->gameObject()->name << ": \"" << text->text << "\"";
    }
    // Guards against a search that finds next to nothing, in which case the loop above would pass
    // unnoticed.
    EXPECT_GT(captions, 40) << "the HUD's captions were drawn";
}

// For every monster the six picture names must be known, but only the third form is actually
// loaded. The full set is loaded for the first monster alone, which keeps the painting short.
TEST_F(Hud, EveryCatalogueMonsterHasItsPortraitsAndTheEnvironmentsPlay) {
    auto* catalogue = engine::AssetRegistry::Get().TryFind<MetaAssets>("MetaAssets");
    ASSERT_NE(catalogue, nullptr);
    // Every name resolves; each monster's own figure is drawn for its third form, and one
    // monster's whole set is drawn.
    for (CharacterType* c : catalogue->unlockableCharacters) {
        for (const std::string& name : {c->icon, c->firstEvolutionIcon, c->secondEvolutionIcon, c->thirdEvolutionIcon,
                                        c->progressionEmpty, c->progressionFill})
            EXPECT_TRUE(SpriteLibrary::Has(name)) << name;
        auto third = SpriteLibrary::Find(c->thirdEvolutionIcon);
        ASSERT_NE(third, nullptr) << c->thirdEvolutionIcon;
        EXPECT_EQ(third->size(), engine::Vector2(256, 256));
    }
    CharacterType* zilla = catalogue->unlockableCharacters.front();
    for (const std::string& name : {zilla->icon, zilla->firstEvolutionIcon, zilla->secondEvolutionIcon,
                                    zilla->progressionEmpty, zilla->progressionFill})
        EXPECT_NE(SpriteLibrary::Find(name), nullptr) << name;
    auto full = SpriteLibrary::Find("ProgressionFill_Zilla");
    auto empty = SpriteLibrary::Find("ProgressionEmpty_Zilla");
    // Compares the centre pixel of the 256 x 256 pictures, where the figure lies, and not the
    // empty border.
    EXPECT_NE(full->texture->GetPixel(128, 128), empty->texture->GetPixel(128, 128))
        << "the silhouette differs from the figure";
    for (VideoClip* clip :
         {content::environment_clips::City(), content::environment_clips::Shore(), content::environment_clips::Sky()}) {
        // Two frames half a clip apart must differ. The frame one past the end must be the very
        // same texture as frame 0, so a loop paints nothing new.
        auto a = clip->Frame(0), b = clip->Frame(clip->frameCount / 2);
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->pixels, b->pixels) << clip->name << " moves";
        EXPECT_EQ(clip->Frame(clip->frameCount), a) << "loops";
    }
}

// Every end-of-level screen takes no tap for its first 0.6 s (the fight's taps run on), and
// none of its buttons lies where the fight's tap prompt was, so a late fight tap presses nothing.
TEST_F(Hud, EndOfLevelScreensIgnoreTapsAtFirstAndKeepTheirButtonsOffTheTapPrompt) {
    using namespace content::ui_names;
    UnlockScreen* monster = rig.ui->assetProgressionScreen.get();
    UnlockScreen* weapon = rig.ui->weaponUnlockScreen.get();
    ASSERT_TRUE(monster && weapon);
    auto find = [](const char* name) { return engine::World::Get().FindByName(name, true); };
    struct Shown {
        engine::GameObject* screen;
        std::vector<engine::Button*> buttons;
        std::vector<engine::GameObject*> hidden;
    };
    engine::GameObject* win = rig.ui->winScreen.get();
    // The same arrangements as in the native ad test, each with its own buttons and hidden parts,
    // but checked here against the time since opening and the place of the tap prompt.
    const std::vector<Shown> shown = {
        {win, {Named(kContinueButton)}, {find("CollectGemsBlock")}},
        {win,
         {Named(kMultiplierCollectButton), Named(kSkipButton)},
         {find("NextMonsterGauge"), find(kContinueButton), find(kNextLevelButton)}},
        {win, {Named(kNextLevelButton)}, {find("NextMonsterGauge"), find(kContinueButton), find("RewardMultiplier")}},
        {rig.ui->loseScreen.get(), {Named(kReviveButton), Named(kTryAgainButton)}, {}},
        {monster->gameObject(), {monster->rvGetItButton.get(), monster->loseItButton.get()}, {}},
        {weapon->gameObject(), {weapon->rvGetItButton.get(), weapon->loseItButton.get()}, {}},
    };
    find("TapToStart")->SetActive(false);
    monster->SetEnabled(false);
    weapon->SetEnabled(false);
    bridge->SetReadyNone();  // no plaque pauses the screens here
    engine::GameObject* prompt = rig.ui->tapFast.get();
    ASSERT_NE(prompt, nullptr);
    for (int height : {1920, 2340, 2400}) {
        engine::Camera::screenHeight = height;
        // The prompt is shown for one frame so that it is laid out at this height. Its rectangle
        // is then copied and the prompt hidden, or it could catch the raycasts itself.
        prompt->SetActive(true);
        Step();
        const engine::Rect promptRect = prompt->GetComponent<engine::RectTransform>()->screenRect();
        prompt->SetActive(false);
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.screen->name + " at 1080 x " + std::to_string(height));
            for (const Shown& other : shown) other.screen->SetActive(false);
            // A frame with every screen closed makes the next activation a real reopening. The win
            // screen comes up three times in a row, and its lockout must start afresh each time.
            Step();
            s.screen->SetActive(true);
            for (engine::Button* button : s.buttons) {
                ASSERT_NE(button, nullptr);
                for (engine::Transform* t = button->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
            }
            for (engine::GameObject* g : s.hidden) g->SetActive(false);
            Step();
            // Returns what a tap at the button's centre would hit right now. It is asked three
            // times: at opening, late in the lockout and after it.
            auto topAt = [](engine::Button* button) {
                engine::Vector2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
                return engine::UIRaycaster::Raycast(at).gameObject;
            };
            for (engine::Button* button : s.buttons) {
                const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
                EXPECT_FALSE(r.Overlaps(promptRect)) << button->gameObject()->name << " lies on the tap prompt";
                engine::GameObject* top = topAt(button);
                ASSERT_NE(top, nullptr);
                // During the lockout a shield lies over the whole set of buttons, so it is the
                // shield and not a disabled button that swallows the tap.
                EXPECT_EQ(top->name, "TapShield") << button->gameObject()->name << " took a tap at once";
            }
            Run(0.5);
            for (engine::Button* button : s.buttons) EXPECT_EQ(topAt(button)->name, "TapShield") << "still at 0.5 s";
            // Brings the time since opening to a little over 0.65 s, just past the 0.6 s lockout.
            // Together with the check at 0.5 s this pins its length from both sides.
            Run(0.15);
            for (engine::Button* button : s.buttons)
                EXPECT_TRUE(topAt(button)->transform()->IsChildOf(button->transform()))
                    << button->gameObject()->name << " is free after 0.6 s";
        }
    }
}
