// The win screen: the title, the next monster's progress gauge with its continue button, and
// the reward block with the multiplier bar (video) or the plain next-level button.
#include "content/ui/HudBuild.h"
#include "content/ui/UiAnimations.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/meta/UISendToWallet.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/AdvancedRewardMultiplierGraduation.h"
#include "game/ui/AssetProgressionGauge.h"
#include "game/ui/HudSettings.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/PulseScale.h"
#include "game/ui/SpinForever.h"
#include "game/ui/UIAppear.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParticleBurst.h"
#include "game/ui/WinScreen.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Color;
using engine::Vector2;

namespace {
// Zone ranges are fractions of this width, which turns them into positions along the gauge: a
// range edge of 0.44 lies 0.44 * 860 = 378.4 units from the left end.
constexpr float kGaugeWidth = 860.f;

// The colour of a zone by its multiplier (best prizes in gold).
Color ZoneColor(const game::RewardData& zone) {
    // The flag is tested before the multiplier, so a best-prize zone is gold whatever its number
    // is, and the switch below sees only ordinary zones.
    if (zone.isBestPrize) return {1.f, 0.8f, 0.2f, 1};
    switch (zone.multiplier) {
        case 2: return {0.32f, 0.8f, 0.4f, 1};
        case 3: return {0.3f, 0.62f, 1.f, 1};
        case 4: return {0.66f, 0.42f, 1.f, 1};
        case 5: return {1.f, 0.36f, 0.42f, 1};
        // Catches multipliers outside 2 to 5, so a zone list from the settings with other values
        // still gets a visible colour.
        default: return {0.9f, 0.6f, 0.2f, 1};
    }
}

// Used when the settings give no zones. The ranges mirror each other about 0.5 and meet edge to
// edge, so together they cover 0 to 1 without a gap; keep both properties when changing one, or
// part of the gauge will show no zone.
std::vector<game::RewardData> DefaultZones() {
    return {{false, 5, {{0.44f, 0.56f}}},
            {false, 4, {{0.3f, 0.44f}, {0.56f, 0.7f}}},
            {false, 3, {{0.15f, 0.3f}, {0.7f, 0.85f}}},
            {false, 2, {{0.f, 0.15f}, {0.85f, 1.f}}}};
}

// Builds the bar hidden, fills its fields from the settings or from fallbacks, then hands the
// component to both the win screen and the rig. The gauge is laid out from bar->multipliersData,
// so that list must be set before the zone loop runs.
void BuildMultiplierBar(Context& c, engine::Transform* parent, game::WinScreen* win) {
    engine::RectTransform* root = Rect("RewardMultiplier", parent, kCentre, {1000, 640}, {0, -210});
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* bar = root->gameObject()->AddComponent<game::AdvancedRewardMultiplier>();
    auto* appear = root->gameObject()->AddComponent<game::UIAppear>();
    appear->delay = 0.1f;
    // The bar learns through this event that the appear animation has ended, so the event has to
    // be connected on the same object that is shown.
    appear->onShown.Add(bar, &game::AdvancedRewardMultiplier::OnShowAnimationOver);

    const game::HudSettings* s = c.settings;
    // Missing settings and an empty zone list both lead to the default zones. With settings
    // present but no zones in them, the speed and curve below still come from the settings.
    bar->multipliersData = s && !s->multiplierZones.empty() ? s->multiplierZones : DefaultZones();
    bar->arrowSpeed = s ? s->arrowSpeed : 1100.f;
    bar->arrowCurve = s ? s->arrowCurve : engine::BezierCurve({0, 0}, {0.3f, 24}, {0.7f, 24}, {1, 0});
    bar->showGemsOnSkipButton = s ? s->showGemsOnSkipButton : false;

    engine::Image* frame = Panel("Frame", root->transform(), kCentre, {kGaugeWidth + 40, 140}, {0, 200}, colors::kInk);
    frame->sprite = ui_art::Pill();
    // The gauge's local origin is its left end, where the sweep starts.
    engine::RectTransform* gauge = Rect("Gauge", frame->transform(), kCentre, {kGaugeWidth, 110});
    gauge->pivot = {0.f, 0.5f};
    // The pivot is at the left end, so half the width to the left centres the gauge: it runs from
    // -430 to 430 inside the 900 wide frame, leaving 20 units at each side.
    gauge->SetAnchoredPosition({-kGaugeWidth / 2, 0});
    bar->gaugeTransform = gauge;
    // Zone segments, drawn from the list so the art always matches the zones.
    for (auto it = bar->multipliersData.rbegin(); it != bar->multipliersData.rend(); ++it)
        for (const engine::Vector2& range : it->positions) {
            // For the range 0.44 to 0.56, w is 103.2 and the centre lies at 378.4 + 51.6 = 430,
            // the middle of the gauge. The segment is drawn 6 units narrower than w, which leaves
            // a thin gap between neighbours.
            float w = (range.y - range.x) * kGaugeWidth;
            engine::Image* seg = Panel("Zone", gauge->transform(), kLeft, {w - 6, 96},
                                       {range.x * kGaugeWidth + w / 2, 0}, ZoneColor(*it));
            seg->sprite = ui_art::BarFill();
            // A zone of 60 units or less, about 0.07 of the gauge, keeps its coloured segment but
            // gets no label and no entry in bar->graduations.
            if (w > 60) {
                // The mark's hit area reaches up to the cursor's path; its label sits on the gauge.
                auto* markRect =
                    Rect("Mark", gauge->transform(), kLeft, {w - 10, 300}, {range.x * kGaugeWidth + w / 2, 95});
                // The mark is 300 high and centred 95 above the gauge's middle, so it spans -55 to
                // 245 and its bottom meets the gauge's lower edge. The offset of -93 brings the
                // label back down to 2 units above the middle.
                auto* label = Label("Label", markRect->transform(), kCentre, {w, 90}, {0, -93},
                                    it->isBestPrize ? "★" : "x" + std::to_string(it->multiplier), 60);
                auto* mark = markRect->gameObject()->AddComponent<game::AdvancedRewardMultiplierGraduation>();
                mark->rectTransform = markRect;
                // The label is the scaling target, not the mark's own rect, so scaling it leaves
                // the hit area's size unchanged.
                mark->scaleTransform = label->rectTransform();
                mark->text = label;
                if (s) {
                    mark->hoveredScale = s->hoveredScale;
                    mark->hoverAnimDuration = s->hoverAnimDuration;
                    mark->defaultColor = s->graduationDefaultColor;
                    mark->hoverColor = s->graduationHoverColor;
                }
                // Read after the settings were copied in, so the label starts in the configured
                // colour; without settings it takes the component's own default.
                label->color = mark->defaultColor;
                // The zone loop walks the list backwards, so marks are stored from the last zone
                // to the first. The default zones give seven: two each for x2, x3 and x4, then one
                // for x5.
                bar->graduations.push_back(mark);
            }
        }
    // Both ends are children of the gauge, in the same space as the arrow, and lie the full gauge
    // width apart.
    bar->arrowStart = Rect("ArrowStart", gauge->transform(), kLeft, {4, 4});
    bar->arrowEnd = Rect("ArrowEnd", gauge->transform(), kRight, {4, 4});
    // Its anchored height is the curve plus its own height: the pivot puts its tip on the gauge's top edge.
    engine::RectTransform* arrow = Rect("Arrow", gauge->transform(), kLeft, {104, 104});
    arrow->pivot = {0.5f, 0.45f};
    // This is the height for a curve value of 0. With the pivot at 0.45 of 104, the arrow's lower
    // edge is at 104 - 46.8 = 57.2, just above the gauge's top edge at 55.
    arrow->SetAnchoredPosition({0, 104});
    Icon("Pointer", arrow->transform(), ui_art::Cursor(), {104, 104})->rectTransform()->StretchToParent();
    bar->arrow = arrow;

    // Placed at the same offset as the frame, so the gems burst from the middle of the gauge.
    auto* fx = Rect("CollectFx", root->transform(), kCentre, {10, 10}, {0, 200});
    auto* burst = fx->gameObject()->AddComponent<game::UIParticleBurst>();
    burst->sprite = ui_art::Gem();
    burst->burstCount = 26;
    burst->sizeMin = 40;
    burst->sizeMax = 70;
    bar->collectMultiplierFx = fx->gameObject();

    engine::RectTransform* group = Rect("CollectGroup", root->transform(), kCentre, {720, 200}, {0, -20});
    bar->collectButtonGroup = group->gameObject()->AddComponent<engine::CanvasGroup>();
    // The pulse scales the group around the button, so the button and its video badge grow and
    // shrink together.
    group->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.04f;
    ChunkyButton collect = Button(ui_names::kMultiplierCollectButton, group->transform(), kCentre, {680, 190}, {0, 0},
                                  "+{0}", ButtonStyle::Green(), ui_art::Gem(), 84);
    collect.button->onClick.Add(bar, &game::AdvancedRewardMultiplier::MultiplierCollect);
    // A child of the button, so it follows the button's movement. It spans -355 to -245 across and
    // 25 to 135 up, and so hangs over the upper left corner of the 680 by 190 button.
    engine::Image* badge = Icon("VideoBadge", collect.button->transform(), ui_art::Video(), {110, 110}, {-300, 80});
    badge->transform()->SetLocalEulerAngles({0, 0, 12});
    bar->rvCollectButton = collect.button;
    bar->collectButtonText = collect.caption;

    engine::Text* skipLabel = Label(ui_names::kSkipButton, root->transform(), kCentre, {560, 100}, {0, -175},
                                    "不用了，直接领取", 46, {0.85f, 0.85f, 0.95f, 1}, colors::kInk, 3.f);
    // The skip button is bare text with no image behind it, so the text itself has to receive the
    // taps.
    skipLabel->raycastTarget = true;
    auto* skip = skipLabel->gameObject()->AddComponent<engine::Button>();
    skip->onClick.Add(bar, &game::AdvancedRewardMultiplier::NormalCollect);
    bar->skipButton = skip;
    bar->skipButtonText = skipLabel;

    // The win screen looks up "CollectedGems" and "OnRewardMultiplierGemsCollected" by the same
    // names below. Rename them in both places, or the bar and the screen will no longer share
    // them.
    bar->collectedGems = c.Data<game::IntScriptableData>("CollectedGems");
    bar->onCollected = c.Data<game::IntScriptableEvent>("OnRewardMultiplierGemsCollected");
    bar->currentLevel = c.Data<game::IntScriptableData>("CurrentLevel");
    win->rewardMultiplier = bar;
    c.rig->rewardMultiplier = bar;
}

// Builds the hidden monster card and its continue button. The root is scaled to 0.8, so sizes
// inside it are design units: the 760 by 780 card shows as 608 by 624.
void BuildGauge(Context& c, engine::Transform* parent, game::WinScreen* win) {
    engine::RectTransform* root = Rect("NextMonsterGauge", parent, kCentre, {760, 780}, {0, 70});
    root->transform()->SetLocalScale(engine::Vector3(0.8f));
    root->gameObject()->SetActive(false);
    auto* gauge = root->gameObject()->AddComponent<game::AssetProgressionGauge>();
    engine::Image* card = Panel("Card", root->transform(), kCentre, {760, 780}, {0, 0}, {0.2f, 0.12f, 0.42f, 0.95f});
    Panel("Inner", card->transform(), kCentre, {700, 540}, {0, 20}, {0.1f, 0.05f, 0.24f, 1});
    Label("Caption", root->transform(), kCentre, {700, 90}, {0, 335}, "新怪兽解锁中", 60, {1.f, 0.85f, 0.3f, 1});
    engine::Image* glow = Icon("Glow", root->transform(), ui_art::SoftGlow(), {620, 620}, {0, 20});
    glow->color = {0.6f, 0.5f, 1.f, 0.5f};
    gauge->assetProgressionEmpty = Icon("Empty", root->transform(), nullptr, {500, 500}, {0, 20});
    // Same size and place as the empty picture and created after it, so it covers that picture
    // from the bottom up as fillAmount rises. The two sprites must match in outline for the edge
    // to line up.
    engine::Image* fill = Icon("Fill", root->transform(), nullptr, {500, 500}, {0, 20});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->fillOrigin = engine::Image::Bottom;
    fill->fillAmount = 0;
    gauge->assetProgressionImage = fill;
    auto* pop = fill->gameObject()->AddComponent<engine::Animation>();
    // Keeps the pop from playing merely because the gauge becomes active; it has to be started by
    // a call.
    pop->playAutomatically = false;
    pop->AddClip(ui_animations::PopAssetProgressionSprite());
    gauge->progressionSpriteAnimation = pop;
    gauge->progressionText =
        Label("Percent", root->transform(), kCentre, {600, 130}, {0, -315}, "0%", 104, {1.f, 0.95f, 0.5f, 1});
    if (c.settings) gauge->animateProgressionDuration = c.settings->animateProgressionDuration;
    win->nextCharacterProgression = gauge;

    // Attached to the parent and not to the gauge root, so it escapes the 0.8 scale and has its
    // own visibility. Its top edge at -255 sits just under the card's bottom at 70 - 312 = -242.
    ChunkyButton next = Button(ui_names::kContinueButton, parent, kCentre, {560, 170}, {0, -340}, "继续",
                               ButtonStyle::Yellow(), nullptr, 72);
    next.button->gameObject()->SetActive(false);
    next.button->onClick.Add(win, &game::WinScreen::OnClickNext);
    next.button->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.5f;
    win->btnNext = next.button->gameObject();
}
}  // namespace

// Creation order is drawing order here: the dimmer lies at the back, then the header, the
// confetti, the monster gauge and the reward block. The screen, the gauge and the reward block are
// all left inactive.
void BuildWinScreen(Context& c) {
    engine::RectTransform* screen = Stretch("WinScreen", c.root);
    screen->gameObject()->SetActive(false);
    auto* win = screen->gameObject()->AddComponent<game::WinScreen>();
    Dimmer(screen->transform(), {0.07f, 0.03f, 0.18f, 0.84f});

    engine::RectTransform* header = Rect("Header", screen->transform(), kCentre, {1080, 520}, {0, 590});
    engine::Image* rays = Icon("Rays", header->transform(), ui_art::Rays(), {1300, 1300}, {0, 0});
    rays->color = {1.f, 0.85f, 0.35f, 0.4f};
    // At 18 degrees a second one full turn takes 20 seconds.
    rays->gameObject()->AddComponent<game::SpinForever>()->degreesPerSecond = {0, 0, -18};
    engine::RectTransform* title = Rect("Title", header->transform(), kCentre, {1000, 240}, {0, -10});
    Label("Text", title->transform(), kCentre, {1000, 220}, {0, 0}, "胜利!", 190, {1.f, 0.86f, 0.22f, 1}, colors::kInk,
          12.f);
    title->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.2f;
    // The outer stars sit 180 units to each side, smaller, lower and tilted 14 degrees in opposite
    // directions. The pops last 0.45, 0.57 and 0.69 seconds, so the stars settle one after
    // another.
    for (int i = 0; i < 3; ++i) {
        float size = i == 1 ? 160.f : 120.f;
        engine::Image* star =
            Icon("Star", header->transform(), ui_art::Star(), {size, size}, {(i - 1) * 180.f, i == 1 ? 170.f : 140.f});
        star->transform()->SetLocalEulerAngles({0, 0, (1 - i) * 14.f});
        auto* pop = star->gameObject()->AddComponent<game::PopOnEnable>();
        pop->duration = 0.45f + 0.12f * i;
    }
    engine::Text* subtitle = Label("Subtitle", header->transform(), kCentre, {900, 80}, {0, -150}, "第 {0} 关 完成", 54,
                                   {0.9f, 0.85f, 1.f, 1});
    BindInt(subtitle, "CurrentLevel", 1);
    // Anchored to the top edge and 40 units above it, so the pieces start out of view on a screen
    // of any height.
    auto* confetti = Rect("Confetti", screen->transform(), {0.5f, 1.f}, {10, 10}, {0, 40})
                         ->gameObject()
                         ->AddComponent<game::UIParticleBurst>();
    confetti->sprite = ui_art::Confetti();
    confetti->playOnEnable = true;
    confetti->burstCount = 30;
    // With a lifetime of 4 seconds this keeps about 72 pieces alive once the stream is steady,
    // which matters when raising either number.
    confetti->ratePerSecond = 18;
    confetti->emitWidth = 1080;
    confetti->speedMin = 200;
    confetti->speedMax = 500;
    confetti->spreadDegrees = 60;
    confetti->gravity = 500;  // along the emitter's +y, which the turn below points down the screen
    confetti->lifetime = 4.f;
    confetti->sizeMin = 26;
    confetti->sizeMax = 42;
    confetti->transform()->SetLocalEulerAngles({0, 0, 180});
    confetti->palette = {
        {1, 0.35f, 0.4f, 1}, {0.3f, 0.85f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.5f, 1, 0.4f, 1}, {0.75f, 0.5f, 1, 1}};

    BuildGauge(c, screen->transform(), win);

    // Groups the reward card, the multiplier bar and the plain button under one switch. The bar
    // also has its own inactive flag, so showing the block alone does not reveal it.
    engine::RectTransform* block = Stretch("CollectGemsBlock", screen->transform());
    block->gameObject()->SetActive(false);
    win->collectGemsBlock = block->gameObject();
    engine::Image* rewardCard =
        Panel("RewardCard", block->transform(), kCentre, {720, 260}, {0, 255}, {0.2f, 0.12f, 0.42f, 0.95f});
    Label("Caption", rewardCard->transform(), kCentre, {700, 80}, {0, 82}, "本关奖励", 52, {0.85f, 0.8f, 1.f, 1});
    engine::Image* gem = Icon("Gem", rewardCard->transform(), ui_art::Gem(), {160, 160}, {-170, -30});
    gem->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.05f;
    engine::Text* amount =
        Label("Amount", rewardCard->transform(), kCentre, {420, 160}, {80, -30}, "+{0}", 120, {1.f, 0.95f, 0.5f, 1});
    BindInt(amount, "CollectedGems");
    // Sits on the gem icon itself, so the component's own object is the gem shown on the card.
    win->winScreenSendToWallet = gem->gameObject()->AddComponent<game::UISendToWallet>();
    engine::Text* multiplierText = Label("ScoreMultiplier", block->transform(), kCentre, {420, 100}, {280, 400},
                                         "终点 x{0}", 60, {1.f, 0.5f, 0.45f, 1}, colors::kInk, 7.f);
    multiplierText->transform()->SetLocalEulerAngles({0, 0, -8});
    BindInt(multiplierText, "ScoreMultiplier");
    win->scoreMultiplierText = multiplierText;

    BuildMultiplierBar(c, block->transform(), win);

    // Its centre at -230 is also that of the bar's collect button, -210 - 20, so the two would
    // overlap if shown together.
    ChunkyButton next = Button(ui_names::kNextLevelButton, block->transform(), kCentre, {640, 180}, {0, -230},
                               "领取 +{0}", ButtonStyle::Green(), nullptr, 76);
    BindInt(next.caption, "CollectedGems");
    win->nextLevelButton = next.button;

    win->collectedCurrency = c.Data<game::IntScriptableData>("CollectedGems");
    win->endFightScore = c.Data<game::IntScriptableData>("EndFightScore");
    win->scoreMultiplier = c.Data<game::IntScriptableData>("ScoreMultiplier");
    win->onRewardMultiplierGemsCollected = c.Data<game::IntScriptableEvent>("OnRewardMultiplierGemsCollected");
    win->onClickedOnNextLevel = c.Data<game::ScriptableEvent<>>("OnClickedOnNextLevel");
    AddTapLockout(c, screen->transform());
    // The UI manager receives the screen's object, while the rig receives the component on it.
    c.ui->winScreen = screen->gameObject();
    c.rig->winScreen = win;
}

}  // namespace content::hud
