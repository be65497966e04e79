// The settings sheet opened from the title's gear: sound and haptics, the comfort switches
// (screen shake, hit flashes, steering sensitivity), the channel's links and the GM entry, on one
// portrait panel above the native ad area.
#include "content/ui/HudBuild.h"
#include "content/ui/TitleArt.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/ads/NativeAdManger.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISetting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

namespace {

// Builds the settings gear, the sheet it opens and the controls on that sheet, and wires them to
// two owners. Opening, closing, the comfort switches and the GM entry go to a game::UISetting on
// its own host object; sound, haptics and the links go to the UIManager in c.ui. LinkButton and
// SwitchRow make the repeated widgets and return the button, leaving the caller to attach the
// action. The host stays inactive until the end, when the component has its references.
engine::Button* LinkButton(const std::string& name, engine::Transform* parent, Vector2 position,
                           const std::string& text) {
    engine::Text* label =
        Label(name, parent, kCentre, {260, 64}, position, text, 36, colors::kWhite, colors::kInk, 3.f);
    // A link has no face or image, so the text must accept touches itself for the button to work.
    label->raycastTarget = true;
    return label->gameObject()->AddComponent<engine::Button>();
}

// A labelled switch row: caption at the left, a round button with a tick while on at the right.
ChunkyButton SwitchRow(const std::string& name, engine::Transform* parent, float y, const std::string& caption,
                       engine::Ref<engine::GameObject>& onMark) {
    Label(name + "Caption", parent, kCentre, {460, 90}, {-160, y}, caption, 50);
    ChunkyButton b = RoundButton(name, parent, kCentre, 110, {250, y}, nullptr, ButtonStyle::Blue());
    // The tick is an object of its own on the button's face, so it can be shown or hidden without
    // touching the button. Its reference is written straight into the caller's field through
    // onMark.
    engine::Image* tick = Icon("Tick", b.face->transform(), title_art::Tick(), {76, 76});
    onMark = tick->gameObject();
    return b;
}
}  // namespace

void BuildSettingsSheet(Context& c, engine::Transform* title) {
    // The host has no size because it draws nothing; it carries the component apart from the
    // sheet, so hiding the sheet leaves the component active for the gear's next tap.
    auto* host = Rect("Settings", title, kCentre, {0, 0})->gameObject();
    host->SetActive(false);
    auto* settings = host->AddComponent<game::UISetting>();

    // The gear at the top left; the shop's button goes at its right.
    ChunkyButton gear = RoundButton(ui_names::kSettingsButton, title, kTopLeft, 120, {100, -110}, title_art::Gear(),
                                    ButtonStyle::Blue());
    // The callback holds a checked reference instead of the raw pointer, so a tap after the
    // component is gone does nothing. The close button does the same.
    gear.button->onClick.AddListener([settings = engine::Ref<game::UISetting>(settings)] {
        if (settings) settings->ShowOptions(true);
    });

    // Created after the gear under the same parent, so the open sheet covers the gear.
    engine::RectTransform* sheet = Stretch("SettingsSheet", title);
    sheet->gameObject()->SetActive(false);
    settings->OptionsContent = sheet->gameObject();
    Dimmer(sheet->transform(), {0.05f, 0.02f, 0.12f, 0.8f});
    // Centred 170 units above the middle: its lowest button stays clear of the native ad.
    engine::Image* panel =
        Panel("Panel", sheet->transform(), kCentre, {900, 1180}, {0, 170}, {0.16f, 0.1f, 0.36f, 0.97f}, true);
    // The pop is on the panel and not on the sheet, so the dimmer behind it keeps its full size.
    panel->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.7f;
    // Positions below count from the panel's middle, itself 170 above the screen's. The GM
    // button's lower edge is thus at 170 - 450 - 48 = -328 from the screen's middle.
    engine::Transform* p = panel->transform();
    Label("Title", p, {0.5f, 1.f}, {700, 120}, {0, -80}, "设置", 84, {1.f, 0.86f, 0.22f, 1});
    ChunkyButton close = RoundButton(ui_names::kSettingsCloseButton, p, {1.f, 1.f}, 100, {-70, -70},
                                     ui_art::CloseCross(), ButtonStyle::Red());
    close.button->onClick.AddListener([settings = engine::Ref<game::UISetting>(settings)] {
        if (settings) settings->ShowOptions(false);
    });

    // Sound and haptics, as the HUD keeps them.
    ChunkyButton sound =
        RoundButton(ui_names::kSoundButton, p, kCentre, 140, {-130, 330}, ui_art::SpeakerOn(), ButtonStyle::Blue());
    sound.button->onClick.Add(c.ui, &game::UIManager::ToggleSoundOn);
    // What the manager receives here is the icon image, not the button, together with the two
    // sprites to swap on it. Haptics follows the same pattern.
    c.ui->soundToggleButton = sound.icon;
    c.ui->soundOnIcon = ui_art::SpeakerOn();
    c.ui->soundOffIcon = ui_art::SpeakerOff();
    ChunkyButton haptics =
        RoundButton(ui_names::kHapticsButton, p, kCentre, 140, {130, 330}, ui_art::VibrateOn(), ButtonStyle::Blue());
    haptics.button->onClick.Add(c.ui, &game::UIManager::ToggleHapticsOn);
    c.ui->hapticsToggleButton = haptics.icon;
    c.ui->hapticsOnIcon = ui_art::VibrateOn();
    c.ui->hapticsOffIcon = ui_art::VibrateOff();

    // The comfort switches.
    SwitchRow(ui_names::kScreenShakeButton, p, 200, "屏幕震动", settings->screenShakeOnMark)
        .button->onClick.Add(settings, &game::UISetting::ToggleScreenShake);
    // Rows step down by 112 (200, 88, -24, -136) and the round buttons are 110 high, so just 2
    // units separate them.
    SwitchRow(ui_names::kHitFlashesButton, p, 88, "受击闪屏", settings->hitFlashesOnMark)
        .button->onClick.Add(settings, &game::UISetting::ToggleHitFlashes);
    SwitchRow(ui_names::kBatterySaverButton, p, -24, "省电模式 30帧", settings->batterySaverOnMark)
        .button->onClick.Add(settings, &game::UISetting::ToggleBatterySaver);
    // Steering cycles through values and has no on or off, so it is built by hand; the caption
    // repeats the size and x of SwitchRow to stay in line.
    Label("SteeringCaption", p, kCentre, {460, 90}, {-160, -136}, "操控灵敏度", 50);
    ChunkyButton steering = Button(ui_names::kSteeringButton, p, kCentre, {220, 100}, {250, -136}, "x1",
                                   ButtonStyle::Yellow(), nullptr, 50);
    steering.button->onClick.Add(settings, &game::UISetting::NextSteeringSensitivity);
    settings->steeringSensitivityText = steering.caption;
    // The "x1" caption above matches the third step, 1. Values below it steer less strongly,
    // values above it more.
    settings->steeringSensitivitySteps = {0.5f, 0.75f, 1.f, 1.25f, 1.5f, 2.f};

    // The channel's links and the GM entry.
    LinkButton(ui_names::kPrivacyPolicyButton, p, {-280, -246}, "隐私政策")
        ->onClick.Add(c.ui, &game::UIManager::OpenPrivacyPolicy);
    LinkButton(ui_names::kUserAgreementButton, p, {0, -246}, "用户协议")
        ->onClick.Add(c.ui, &game::UIManager::OpenUserAgreement);
    LinkButton(ui_names::kMoreGamesButton, p, {280, -246}, "更多游戏")
        ->onClick.Add(c.ui, &game::UIManager::OpenMoreGame);
    engine::Button* feedback = LinkButton(ui_names::kUserFeedbackButton, p, {-160, -330}, "用户反馈");
    // The manager is looked up at the moment of the tap; with no instance the tap does nothing.
    feedback->onClick.AddListener([] {
        if (game::NativeAdManger* ads = game::NativeAdManger::Instance())
            ads->PopTip("感谢反馈！请在应用商店留下您的意见");
    });
    // The manager gets the feedback link and the contact line as whole objects, so it can show or
    // hide each one separately.
    c.ui->btn_userFeedbook = feedback->gameObject();
    c.ui->txt_qq =
        Label("QQ", p, kCentre, {420, 56}, {170, -330}, "客服QQ：800012345", 32, colors::kWhite, colors::kInk, 3.f)
            ->gameObject();
    ChunkyButton gm =
        Button(ui_names::kGMButton, p, kCentre, {300, 96}, {0, -450}, "GM", ButtonStyle::Purple(), nullptr, 48);
    gm.button->onClick.Add(settings, &game::UISetting::OpenGM);
    c.rig->settings = settings;
    host->SetActive(true);
}

}  // namespace content::hud
