// The title's offers and prompts, laid out in portrait above the native ad area: the offline
// gems popup, the start-bigger button's evolution icons, the game's rating panel and the
// publisher's star prompt.
#include "content/ui/HudBuild.h"
#include "content/ui/TitleArt.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/UnlockableEvent.h"
#include "game/rating/RatingPopup.h"
#include "game/rating/RatingPopupView.h"
#include "game/rating/TryShowRatingOnEnable.h"
#include "game/rating/UIRatePopup.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/PulseScale.h"
#include "game/ui/UIButtonOneTime.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOfflineGemsPopup.h"
#include "game/ui/UIStartBiggerButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

namespace {
// Popups sit above the native ad area (its top is about 500 units above the bottom edge).
constexpr float kPopupY = 160;

// Builds the title's popups and prompts from code and connects them to the game components that
// run them. The builders follow one pattern: lay out widgets, add the component, point button
// clicks at its methods and hand it shared data and events looked up by name through the context.
// The offline, rating and star popups take their framed panel from PopupPanel, while the
// start-bigger offer decorates a button that already exists. BuildRatePanel has to run before
// BuildStarPrompt, which receives the rating component it returns.
engine::Image* PopupPanel(const std::string& name, engine::Transform* parent, Vector2 size, const std::string& title) {
    engine::Image* panel = Panel(name, parent, kCentre, size, {0, kPopupY}, {0.16f, 0.1f, 0.36f, 0.97f}, true);
    panel->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.6f;
    // The title is anchored to the panel's top edge and kept 60 units narrower than the panel, so
    // an 880 wide popup gives it 820.
    Label("Title", panel->transform(), {0.5f, 1.f}, {size.x - 60, 120}, {0, -80}, title, 76, {1.f, 0.86f, 0.22f, 1});
    return panel;
}
}  // namespace

// Fills the popup around one shared integer, OfflineGemsToGive: the amount label is bound to it
// and the popup component holds the same data. The caller passes a parent that is still inactive,
// so the component can be added first and have its fields set afterwards, before it wakes.
void BuildOfflinePopup(Context& c, engine::Transform* parent) {
    engine::RectTransform* root = Stretch(ui_names::kOfflinePopup, parent);
    Dimmer(root->transform(), {0.05f, 0.02f, 0.12f, 0.75f});
    engine::Image* panel = PopupPanel("Panel", root->transform(), {880, 800}, "离线收益");
    engine::Image* chest = Icon("Chest", panel->transform(), ui_art::Chest(), {220, 220}, {0, 150});
    chest->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.05f;
    Label("Caption", panel->transform(), kCentre, {800, 70}, {0, 10}, "怪兽在你离开时收集了", 44,
          {0.85f, 0.8f, 1.f, 1});
    Icon("Gem", panel->transform(), ui_art::Gem(), {96, 96}, {-90, -80});
    engine::Text* amount =
        Label("Amount", panel->transform(), kCentre, {240, 110}, {50, -78}, "{0}", 84, {1.f, 0.95f, 0.5f, 1});
    // Ties the "{0}" label to the shared integer, so the number is not written here at build time.
    BindInt(amount, "OfflineGemsToGive");

    auto* popup = root->gameObject()->AddComponent<game::UIOfflineGemsPopup>();
    // The video and the plain claim are separate buttons that call different methods of the same
    // popup component.
    ChunkyButton video = Button(ui_names::kOfflineVideoButton, panel->transform(), kCentre, {640, 150}, {0, -210},
                                "领取 {0}", ButtonStyle::Purple(), ui_art::Video(), 60);
    video.button->onClick.Add(popup, &game::UIOfflineGemsPopup::ShowRewardedVideo);
    video.button->gameObject()->AddComponent<game::UIButtonOneTime>();
    ChunkyButton claim = Button(ui_names::kOfflineClaimButton, panel->transform(), kCentre, {420, 110}, {0, -340},
                                "直接领取", ButtonStyle::Green(), nullptr, 48);
    claim.button->onClick.Add(popup, &game::UIOfflineGemsPopup::Claim);
    claim.button->gameObject()->AddComponent<game::UIButtonOneTime>();
    popup->gemsToGive = c.Data<game::IntScriptableData>("OfflineGemsToGive");
    popup->gemsTaken = c.Data<game::BoolScriptableData>("OfflineGemsTaken");
    // The caption still holds its "{0}" placeholder, so the popup gets the text object itself and
    // not a finished string.
    popup->rvButtonText = video.caption;
    c.rig->offlinePopup = popup;
}

// Adds the offer to the button already stored in the UI manager and does nothing when there is
// none, so that button has to be made earlier. A tap goes to OnGetReward. The rewarded event
// handed over here has the same name as the one BindStartBigger listens to in order to call
// StartBigger on the character, so the two names must stay equal.
void BuildStartBiggerOffer(Context& c) {
    if (!c.ui->rvStartBiggerButton) return;
    engine::GameObject* button = c.ui->rvStartBiggerButton->gameObject();
    engine::Transform* t = button->transform();
    // The two forms beside the button: first form and arrow at its left, second form at its right.
    engine::Image* first = Icon("FirstEvolution", t, nullptr, {110, 110}, {-290, 0});
    Icon("Arrow", t, title_art::Arrow(), {60, 46}, {-212, 0});
    // Both form icons start without a sprite and are handed to the offer component below. The
    // second is larger, 150 against 110 units, so the picture reads as growth.
    engine::Image* second = Icon("SecondEvolution", t, nullptr, {150, 150}, {262, 6});
    auto* offer = button->AddComponent<game::UIStartBiggerButton>();
    offer->firstEvolutionImage = first;
    offer->secondEvolutionImage = second;
    offer->currentLevel = c.Data<game::IntScriptableData>("CurrentLevel");
    offer->onRVStartBiggerRewarded = c.Data<game::ScriptableEvent<>>("OnRVStartBiggerRewarded");
    c.ui->rvStartBiggerButton->onClick.Add(offer, &game::UIStartBiggerButton::OnGetReward);
    // A monster chosen in the gallery shows its own forms.
    auto* character = button->AddComponent<game::CharacterTypeEventListener>();
    character->m_event = c.Data<game::CharacterTypeEvent>("OnCharacterChanged");
    // Forwards the character event to the offer, so a change of monster reaches it without the
    // gallery knowing about this button.
    character->OnInvoked.Add(offer, &game::UIStartBiggerButton::OnCurrentCharacterChanged);
    button->AddComponent<game::UIButtonOneTime>();
    button->AddComponent<game::PulseScale>()->amplitude = 0.04f;
}

// Builds the game's own rating panel and returns its component, so that the star prompt's trigger
// can refer to it. Both buttons report to that component, and the level and rating events are
// plugged in at the end.
engine::Ref<game::UIRatePopup> BuildRatePanel(Context& c, engine::Transform* parent) {
    engine::RectTransform* root = Stretch(ui_names::kRatePopup, parent);
    Dimmer(root->transform(), {0.05f, 0.02f, 0.12f, 0.75f});
    engine::Image* panel = PopupPanel("Panel", root->transform(), {880, 760}, "喜欢这个游戏吗?");
    // Subtracting 2 centres the row of five: the x offsets are -280, -140, 0, 140 and 280. At 120
    // units wide the stars keep gaps of 20.
    for (int i = 0; i < 5; ++i) Icon("Star", panel->transform(), ui_art::Star(), {120, 120}, {(i - 2) * 140.f, 120});
    Label("Caption", panel->transform(), kCentre, {800, 120}, {0, -10}, "给我们五星好评吧!\n你的鼓励是我们的动力", 44,
          {0.85f, 0.8f, 1.f, 1});
    auto* rate = root->gameObject()->AddComponent<game::UIRatePopup>();
    ChunkyButton go = Button(ui_names::kRateButton, panel->transform(), kCentre, {560, 150}, {0, -180}, "去评分",
                             ButtonStyle::Yellow(), ui_art::Star(), 64);
    go.button->onClick.Add(rate, &game::UIRatePopup::Rate);
    ChunkyButton later = Button(ui_names::kRateLaterButton, panel->transform(), kCentre, {380, 100}, {0, -310},
                                "以后再说", ButtonStyle::Blue(), nullptr, 44);
    later.button->onClick.Add(rate, &game::UIRatePopup::Later);
    rate->currentLevel = c.Data<game::IntScriptableData>("CurrentLevel");
    // The asset names differ from the field names: beating a level is fed by "LevelOver", and the
    // level's end by the tap on the next level button. Renaming an asset means changing its string
    // here too.
    rate->onBeatLevel = c.Data<game::BoolScriptableEvent>("LevelOver");
    rate->onLevelEnd = c.Data<game::ScriptableEvent<>>("OnClickedOnNextLevel");
    rate->onGameRated = c.Data<game::IntScriptableEvent>("OnGameRated");
    rate->onRatingLater = c.Data<game::IntScriptableEvent>("OnGameRatingLater");
    return rate;
}

// Splits the prompt into a host, which carries the view and the logic, and a child with the
// visible popup, so the popup can be hidden while the host stays awake. The host hangs under the
// context's root and not under `parent`, which just receives the component that triggers the
// prompt when the title is enabled.
void BuildStarPrompt(Context& c, engine::Transform* parent, const engine::Ref<game::UIRatePopup>& gamePanel) {
    engine::RectTransform* host = Stretch("RatingPopup", c.root);
    host->gameObject()->SetActive(false);  // wakes once wired
    engine::RectTransform* root = Stretch(ui_names::kStarPrompt, host->transform());
    Dimmer(root->transform(), {0.05f, 0.02f, 0.12f, 0.75f});
    engine::Image* panel = PopupPanel("Panel", root->transform(), {880, 700}, "为我们打分");
    auto* view = host->gameObject()->AddComponent<game::RatingPopupView>();
    for (int i = 0; i < 5; ++i) {
        // Slots are named Star1 to Star5 from left to right, at x offsets -300, -150, 0, 150 and
        // 300.
        engine::RectTransform* slot =
            Rect("Star" + std::to_string(i + 1), panel->transform(), kCentre, {130, 130}, {(i - 2) * 150.f, 80});
        engine::Image* off = slot->gameObject()->AddComponent<engine::Image>();
        off->sprite = ui_art::Star();
        off->color = {0.35f, 0.3f, 0.5f, 1};
        // The bright star lies as a child over the dim one in the same slot and size. It is the
        // toggle's graphic, so switching the toggle on covers the dim star.
        engine::Image* on = Icon("On", slot->transform(), ui_art::Star(), {130, 130});
        auto* toggle = slot->gameObject()->AddComponent<engine::Toggle>();
        toggle->targetGraphic = off;
        toggle->graphic = on;
        // Starts the star unlit without raising the toggle's change callback while the view is
        // still being put together.
        toggle->SetIsOnWithoutNotify(false);
        // The order matters: index i in this list is the star numbered i + 1, counted from the
        // left.
        view->stars.push_back(toggle);
    }
    ChunkyButton rate = Button(ui_names::kStarRateButton, panel->transform(), kCentre, {480, 140}, {0, -120}, "提交",
                               ButtonStyle::Yellow(), nullptr, 60);
    // This button goes to the view and gets no click handler here. Its result comes back through
    // the view's OnRate, connected below, while the later and never buttons call the prompt
    // directly.
    view->rateButton = rate.button;
    ChunkyButton later = Button(ui_names::kStarLaterButton, panel->transform(), kCentre, {300, 96}, {-170, -260},
                                "稍后", ButtonStyle::Blue(), nullptr, 42);
    ChunkyButton never = Button(ui_names::kStarNeverButton, panel->transform(), kCentre, {300, 96}, {170, -260},
                                "不再提示", ButtonStyle::Red(), nullptr, 42);
    view->panel = root->gameObject();
    // Hides the popup itself, so that waking the host at the end does not put it on screen.
    root->gameObject()->SetActive(false);

    auto* prompt = host->gameObject()->AddComponent<game::RatingPopup>();
    prompt->ratingPopupView = view;
    prompt->askAgainAfterUpdate = true;
    prompt->minRatingToPublish = 4;
    prompt->postPoneTimeInHours = 48;
    // From here the view reports to the prompt, and the prompt holds the view, so the two refer to
    // each other.
    view->OnRate.Add(prompt, &game::RatingPopup::Rate);
    later.button->onClick.Add(prompt, &game::RatingPopup::Later);
    never.button->onClick.Add(prompt, &game::RatingPopup::Never);
    // The title asks for it each time it shows, when the game's own panel is not up.
    parent->gameObject()->AddComponent<game::TryShowRatingOnEnable>()->gamePanel = gamePanel;
    // Must stay last: the components on the host wake with their references and callbacks already
    // in place.
    host->gameObject()->SetActive(true);
}

}  // namespace content::hud
