// The HUD through a phone's lifecycle: the tap-to-continue prompt over the paused game, the
// title kept inside a safe area, and the battery saver switch of the settings sheet.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Layers.h"
#include "content/ads/AdsContent.h"
#include "content/ui/TapToContinue.h"
#include "content/ui/UiContent.h"
#include "game/foundation/DataBankAssets.h"
#include "game/foundation/GlobalDate.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/persistence/SaveData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISetting.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/FocusPause.h"
#include "platform/loop/GamePause.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusPausePrompt.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {
using namespace game;

// Each test gets a new fixture object, and with it a temporary folder, settings file and HUD of
// its own, so a frame rate stored by one test is not read by the next. The engine's settings are
// static and outlive the object, which is why TearDown puts them back by hand.
class HudLifecycle : public testing_support::EngineFixture {
protected:
    // The function-local static runs the lambda once per process, even if the suite is set up
    // again, so the content types are not registered twice from here.
    static void SetUpTestSuite() {
        // The HUD suite in the same process may have loaded them already.
        static bool loaded = [] {
            content::RegisterAll();
            content::RegisterUiContent();
            if (engine::AssetRegistry::Get().DeclaredNames().empty())
                engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
            game::EnableAllDataBankAssets();
            return true;
        }();
        (void)loaded;
    }
    // The store, the channel bridge and the screen size are in place before BuildHud runs, and the
    // closing Step gives the new HUD one frame before the test body looks at it.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SettingsStore::Open(dir.File("settings.db"));
        bridge = std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), dir.path());
        engine::ChannelSdk::Install(bridge);
        engine::Input::InstallFrameHook();
        engine::Camera::screenWidth = 1080;
        engine::Camera::screenHeight = 1920;
        GlobalDate::channel = "oppo";
        content::RegisterLayers();
        content::ads::BuildNativeAdManger(engine::AssetRegistry::Get().TryFind<IntScriptableData>("CurrentLevel"));
        rig = content::BuildHud();
        content::InstallTapToContinuePrompt();
        Step();
    }
    // Closes the store while its folder still exists, since the members are destroyed only after
    // TearDown. The insets, screen size and frame rate are process-wide and would otherwise carry
    // over into later suites.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::SafeArea::Reset();
        engine::ChannelSdk::Install(nullptr);
        engine::SettingsStore::Close();
        engine::Camera::screenWidth = 540;
        engine::Camera::screenHeight = 960;
        engine::Application::targetFrameRate = -1;
    }
    // Returns null both when no object has the name and when the object has no Button. Finding one
    // does not prove it is showing, so a test that cares checks activeInHierarchy as well.
    static engine::Button* Named(const char* name) {
        engine::GameObject* g = engine::World::Get().FindByName(name, true);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    }
    // Goes through the pointer input rather than calling the button, so whatever lies on top at
    // that point takes the press. Press and release get a frame each. A null button fails the test
    // but returns only from this helper; the caller carries on.
    void Tap(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        engine::Vector2 at = b->GetComponent<engine::RectTransform>()->screenRect().center();
        engine::Input::FeedPointerDown(at);
        Step();
        engine::Input::FeedPointerUp(at);
        Step();
    }
    // Declared first so that it is destroyed last, after the bridge that was given its path.
    testing_support::TempDir dir;
    std::shared_ptr<engine::DesktopChannelBridge> bridge;
    content::HudRig rig;
};

// Focus lost: the prompt covers the paused title at once; focus back: it stays until the tap
// that continues, and while it shows no press reaches the title's buttons. No prompt exists
// before the first pause (a run that never pauses builds nothing).
TEST_F(HudLifecycle, TheTapToContinuePromptCoversThePausedGameUntilTheTap) {
    EXPECT_FALSE(engine::FocusPausePrompt::shown());
    EXPECT_EQ(engine::World::Get().FindByName(content::kTapToContinuePrompt, true), nullptr);
    engine::Button* gear = Named(content::ui_names::kSettingsButton);
    ASSERT_NE(gear, nullptr);
    // Taken once before the pause, so both raycasts below probe the same point and only what lies
    // on top can differ.
    const engine::Vector2 atGear = gear->GetComponent<engine::RectTransform>()->screenRect().center();

    engine::FocusPause::Lost();
    Step();
    ASSERT_TRUE(engine::FocusPausePrompt::shown());
    engine::FocusPause::Regained();
    // Several frames, so a prompt that closed itself shortly after focus came back would be
    // noticed.
    Step(3);
    EXPECT_TRUE(engine::FocusPausePrompt::shown()) << "back in front, it waits for the tap";
    engine::GameObject* top = engine::UIRaycaster::Raycast(atGear).gameObject;
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->transform()->IsChildOf(engine::FocusPausePrompt::current()->transform()))
        << "the prompt lies over the gear, not " << top->name;
    // One matching caption is enough; the prompt may hold other texts.
    bool captionShown = false;
    for (auto* text : engine::FocusPausePrompt::current()->GetComponentsInChildren<engine::Text>(false))
        captionShown = captionShown || text->text == "点击继续";
    EXPECT_TRUE(captionShown);

    ASSERT_TRUE(engine::FocusPause::TakeTap());
    Step();
    EXPECT_FALSE(engine::FocusPausePrompt::shown());
    EXPECT_FALSE(engine::GamePause::IsPaused());
    top = engine::UIRaycaster::Raycast(atGear).gameObject;
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->transform()->IsChildOf(gear->transform())) << "the gear is free again";

    // A second pause shows the same prompt again.
    engine::FocusPause::Lost();
    Step();
    EXPECT_TRUE(engine::FocusPausePrompt::shown());
    // Ends the second pause without a tap, which also keeps the static pause state from reaching
    // the next test.
    engine::FocusPause::Reset();
    Step();
    EXPECT_FALSE(engine::FocusPausePrompt::shown());
}

// With a notch and a gesture bar, every button and caption of the title and of its settings
// sheet lies inside the safe part of the screen, on 16:9, 19.5:9 and 20:9 phones, with the
// insets in pixels and as fractions.
TEST_F(HudLifecycle, TheTitleAndItsSettingsSheetKeepInsideTheSafeArea) {
    engine::GameObject* title = rig.ui->tutorial.get();
    ASSERT_NE(title, nullptr);
    // Checks the vertical edges only, with y growing upwards and half a pixel allowed for
    // rounding. It returns how many rectangles it looked at, so the caller can tell a real pass
    // from a root with nothing in it.
    auto checkInside = [](engine::GameObject* root, float bottom, float top) {
        int checked = 0;
        auto inside = [&](engine::RectTransform* rt, const std::string& what) {
            ++checked;
            const engine::Rect r = rt->screenRect();
            EXPECT_GE(r.y, bottom - 0.5f) << what << " reaches into the bottom inset";
            EXPECT_LE(r.yMax(), top + 0.5f) << what << " reaches into the top inset";
        };
        for (auto* button : root->GetComponentsInChildren<engine::Button>(false))
            inside(button->GetComponent<engine::RectTransform>(), button->gameObject()->name);
        for (auto* text : root->GetComponentsInChildren<engine::Text>(false))
            if (!text->text.empty()) inside(text->GetComponent<engine::RectTransform>(), "\"" + text->text + "\"");
        return checked;
    };
    // The fields are height, top, bottom. In the first case the safe band runs from y = 60 to 1920
    // - 90 = 1830; in the last the fractions give 144 and 96 pixels, a band from 96 to 2256.
    struct Case {
        int height;
        float top, bottom;
    } cases[] = {{1920, 90, 60}, {2340, 140, 90}, {2400, 0.06f, 0.04f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("1080 x " + std::to_string(c.height) + ", insets " + std::to_string(c.top) + "," +
                     std::to_string(c.bottom));
        engine::Camera::screenHeight = c.height;
        engine::SafeArea::SetInsets(c.top, c.bottom);
        Step();
        // Asks SafeArea for pixels, so insets given as fractions are compared in the same unit as
        // the rectangles.
        const float bottom = engine::SafeArea::BottomPixels(c.height);
        const float top = static_cast<float>(c.height) - engine::SafeArea::TopPixels(c.height);
        EXPECT_GT(checkInside(title, bottom, top), 3);
        engine::Button* gear = Named(content::ui_names::kSettingsButton);
        ASSERT_NE(gear, nullptr);
        EXPECT_LT(gear->GetComponent<engine::RectTransform>()->screenRect().yMax(), top)
            << "the top-left gear sits under the top inset";
        Run(0.7);
        Tap(gear);
        Run(0.5);
        engine::GameObject* sheet = engine::World::Get().FindByName("SettingsSheet", false);
        ASSERT_NE(sheet, nullptr) << "the sheet opens";
        EXPECT_GT(checkInside(sheet, bottom, top), 3);
        // The sheet must be closed again, or it would still be open over the title when the next
        // screen size is checked.
        Tap(Named(content::ui_names::kSettingsCloseButton));
        Run(0.5);
    }
}

// The battery saver switch stores 30 frames a second with the other settings and the frame loop
// takes it at once; a second tap goes back to 60. A damaged stored value reads as 60.
TEST_F(HudLifecycle, TheBatterySaverSwitchStoresAndAppliesThirtyFramesASecond) {
    engine::Button* gear = Named(content::ui_names::kSettingsButton);
    Run(0.7);
    Tap(gear);
    Run(0.5);
    engine::Button* saver = Named(content::ui_names::kBatterySaverButton);
    ASSERT_NE(saver, nullptr);
    ASSERT_TRUE(saver->gameObject()->activeInHierarchy());
    // Nothing has been stored in this test's new settings file yet, so this is the default.
    EXPECT_EQ(PlayerPreferences::FrameRate(), 60);
    Tap(saver);
    EXPECT_EQ(PlayerPreferences::FrameRate(), 30);
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
    EXPECT_TRUE(rig.settings->batterySaverOnMark->activeSelf()) << "the switch shows its tick";
    SaveData::Save();
    // Reads the store directly with 0 as the fallback, so a missing key cannot pass for 30.
    EXPECT_EQ(engine::SettingsStore::GetInt(PlayerPreferences::kFrameRateKey, 0), 30) << "stored with the settings";
    Tap(saver);
    EXPECT_EQ(PlayerPreferences::FrameRate(), 60);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_FALSE(rig.settings->batterySaverOnMark->activeSelf());

    // Written past SetFrameRate, to test the reading side alone. Clamping to 30..60 would not do:
    // it would turn -30 into 30 and leave 45 as it is.
    for (int stored : {0, 45, -30, 120}) {
        SaveData::SetInt(PlayerPreferences::kFrameRateKey, stored);
        EXPECT_EQ(PlayerPreferences::FrameRate(), 60) << stored;
    }
    // The value stored before this is 120, which already reads as 60, so the result is the same
    // whether 24 is refused on writing or on reading.
    PlayerPreferences::SetFrameRate(24);
    EXPECT_EQ(PlayerPreferences::FrameRate(), 60) << "only 60 and 30 are offered";
}

}  // namespace
