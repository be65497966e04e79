// The HUD of the title and the run: the hit vignette, the title overlay with its tap to start,
// the level number, the evolution bar and the gem counter.
#include "content/ui/HudBuild.h"
#include "content/ui/UiAnimations.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/Wallet.h"
#include "game/ui/ActiveWhileEnabled.h"
#include "game/ui/HudSettings.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/PulseScale.h"
#include "game/ui/RunFeedback.h"
#include "game/ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TapArea.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

namespace {}  // namespace

void BuildHitVignette(Context& c) {
    engine::RectTransform* rect = Stretch("HitVignette", c.root);
    auto* img = rect->gameObject()->AddComponent<engine::Image>();
    img->sprite = ui_art::Vignette();
    img->color = {1.f, 0.12f, 0.18f, 0.85f};
    img->raycastTarget = false;
    rect->transform()->SetLocalScale(engine::Vector3(ui_animations::kVignetteRestScale));
    auto* animator = rect->gameObject()->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = ui_animations::HitVignette();
    c.ui->hitVignette = animator;
}

void BuildTitle(Context& c) {
    engine::RectTransform* title = Stretch("Tutorial", c.root);
    c.ui->tutorial = title->gameObject();

    // The whole screen starts the run; the buttons above it take their own taps.
    auto* tap = Stretch(ui_names::kTapToStart, title->transform())->gameObject()->AddComponent<engine::TapArea>();
    if (auto* event = c.Data<game::ScriptableEvent<>>("OnTapToStart"))
        tap->onTap.Add(engine::Callback<>(event, &game::ScriptableEvent<>::Invoke));
    c.rig->tapToStart = tap;

    engine::RectTransform* logo = Rect("Logo", title->transform(), kTop, {1000, 420}, {0, -620});
    logo->transform()->SetLocalEulerAngles({0, 0, 3});
    Icon("LogoGlow", logo->transform(), ui_art::SoftGlow(), {1100, 520})->color = {1.f, 0.8f, 0.3f, 0.45f};
    Label("Title", logo->transform(), kCentre, {1000, 200}, {0, 50}, "MEGASTOMP", 156, {1.f, 0.86f, 0.22f, 1},
          colors::kInk, 10.f);
    Label("Subtitle", logo->transform(), kCentre, {900, 100}, {0, -90}, "巨兽踩踏大作战", 76, colors::kWhite,
          {0.55f, 0.16f, 0.6f, 1}, 7.f);
    logo->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.025f;

    engine::RectTransform* hint = Rect("TapHint", title->transform(), kBottom, {800, 360}, {0, 700});
    hint->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.07f;
    Icon("Hand", hint->transform(), ui_art::Hand(), {150, 190}, {0, 90});
    Label("Caption", hint->transform(), kCentre, {800, 100}, {0, -90}, "点击屏幕开始", 78);

    // The start-bigger offer (its icons and rules come with the title's meta layer).
    // Under the logo, clear of the middle of the screen that starts the run and of the shop's
    // button at the left edge.
    ChunkyButton bigger = Button(ui_names::kStartBiggerButton, title->transform(), kBottom, {330, 140}, {0, 1050},
                                 "变大开局", ButtonStyle::Purple(), ui_art::Video(), 48);
    bigger.button->gameObject()->SetActive(false);
    c.ui->rvStartBiggerButton = bigger.button;

    // The upgrade panel, the offline and rating popups, and the settings gear with its sheet
    // (sound, haptics and the channel's links).
    BuildTitleMeta(c, title->transform());
}

void BuildRunFeedback(Context& c);

void BuildRunHud(Context& c) {
    // The level number; its pill goes whenever the number goes.
    engine::RectTransform* levelSlot = Rect("Level", c.root, kTop, {340, 100}, {0, -110});
    engine::Image* levelPill =
        Panel("Pill", levelSlot->transform(), kCentre, {340, 100}, {0, 0}, {0.1f, 0.05f, 0.24f, 0.7f});
    levelPill->sprite = ui_art::Pill();
    engine::Text* level = Label("LevelNumber", levelSlot->transform(), kCentre, {340, 100}, {0, 2}, "第 {0} 关", 56);
    BindInt(level, "CurrentLevel", 1);
    level->gameObject()->AddComponent<game::ActiveWhileEnabled>()->objects = {levelPill->gameObject()};
    c.ui->levelNumText = level;

    // The evolution bar: form numbers at both ends of the bar body, the max marker in its place.
    engine::RectTransform* container = Rect("EvolutionBar", c.root, kTop, {760, 120}, {0, -235});
    container->gameObject()->SetActive(false);
    c.ui->upgradeProgressBarContainer = container->gameObject();
    engine::RectTransform* body = Rect("Body", container->transform(), kCentre, {760, 120});
    c.ui->upgradeProgressBarBase = body->gameObject();
    engine::Image* fill = Bar("Track", body->transform(), kCentre, {600, 64}, {0, 0}, {0.35f, 0.9f, 0.35f, 1});
    fill->fillAmount = 0.f;
    c.ui->upgradeProgressFill = fill;
    std::vector<engine::Color> colors_ = {{0.35f, 0.9f, 0.35f, 1}, {1.f, 0.78f, 0.2f, 1}, {1.f, 0.34f, 0.4f, 1}};
    if (c.settings && !c.settings->evolutionProgressBarColors.empty()) colors_ = c.settings->evolutionProgressBarColors;
    c.ui->evolutionProgressBarColors = colors_;
    fill->color = colors_.front();
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -330.f : 330.f;
        engine::Image* disc =
            Icon(side == 0 ? "Current" : "Next", body->transform(), ui_art::Circle(), {116, 116}, {x, 0});
        disc->color = side == 0 ? engine::Color{1.f, 0.78f, 0.2f, 1} : engine::Color{0.6f, 0.45f, 1.f, 1};
        Icon("Ring", disc->transform(), ui_art::Circle(), {96, 96})->color =
            side == 0 ? engine::Color{1.f, 0.9f, 0.45f, 1} : engine::Color{0.75f, 0.62f, 1.f, 1};
        engine::Text* number =
            Label("Number", disc->transform(), kCentre, {116, 116}, {0, 2}, side == 0 ? "1" : "2", 64);
        (side == 0 ? c.ui->currentEvolutionPhaseNo : c.ui->nextEvolutionPhaseNo) = number;
    }
    engine::RectTransform* max = Rect("MaxLevel", container->transform(), kCentre, {560, 120});
    max->gameObject()->SetActive(false);
    engine::Image* maxPill = Panel("Back", max->transform(), kCentre, {460, 96}, {0, -6}, {1.f, 0.34f, 0.4f, 1});
    maxPill->sprite = ui_art::Pill();
    Icon("Crown", max->transform(), ui_art::Crown(), {120, 90}, {-150, 14});
    Label("Max", max->transform(), kCentre, {400, 96}, {40, -4}, "满级!", 64, {1.f, 0.95f, 0.5f, 1});
    c.ui->maxLevelGO = max->gameObject();

    BuildRunFeedback(c);
}

// The run's own gems at the top left, each one popping a "+1", and the way to the arena under
// the evolution bar; shown only while the level runs.
void BuildRunFeedback(Context& c) {
    engine::RectTransform* panel = Stretch("RunFeedback", c.root);
    auto* feedback = c.root->gameObject()->AddComponent<game::RunFeedback>();
    feedback->panel = panel->gameObject();
    engine::Image* pill =
        Panel("RunGems", panel->transform(), {0.f, 1.f}, {250, 96}, {160, -110}, {0.1f, 0.05f, 0.24f, 0.75f});
    pill->sprite = ui_art::Pill();
    Icon("GemIcon", pill->transform(), ui_art::Gem(), {96, 96}, {-110, 4});
    feedback->gemCount = Label("Count", pill->transform(), kCentre, {160, 96}, {30, 0}, "0", 56);
    engine::Text* pop =
        Label("Pop", pill->transform(), kCentre, {160, 80}, {40, -100}, "+1", 54, {0.5f, 1.f, 0.95f, 1});
    pop->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.4f;
    pop->gameObject()->SetActive(false);
    feedback->gemPop = pop;
    engine::Image* fill = Bar("ArenaProgress", panel->transform(), kTop, {640, 30}, {0, -340}, {1.f, 0.55f, 0.25f, 1});
    fill->fillAmount = 0.f;
    feedback->progressFill = fill;
    Icon("Arena", fill->transform()->parent(), ui_art::Star(), {70, 70}, {345, 0});
    feedback->collectedGems = c.Data<game::IntScriptableData>("CollectedGems");
    panel->gameObject()->SetActive(false);
}

void BuildTopBar(Context& c) {
    engine::Image* pill = Panel("GemCounter", c.root, kTopRight, {280, 96}, {-175, -110}, {0.1f, 0.05f, 0.24f, 0.75f});
    pill->sprite = ui_art::Pill();
    engine::Image* icon = Icon("GemIcon", pill->transform(), ui_art::Gem(), {104, 104}, {-126, 4});
    engine::Text* count = Label("Count", pill->transform(), kCentre, {200, 96}, {24, 0}, "{0}", 56);
    count->alignment = engine::TextAnchor::MiddleCenter;
    BindInt(count, "Total Money", 0, true);

    engine::RectTransform* walletRect = Stretch("Wallet", c.root);
    walletRect->gameObject()->SetActive(false);
    auto* wallet = walletRect->gameObject()->AddComponent<game::Wallet>();
    wallet->currencyTemplate = engine::Templates::Get("UI_GemIcon");
    wallet->currencyIcon = icon->rectTransform();
    walletRect->gameObject()->SetActive(true);
    c.rig->wallet = wallet;
}

}  // namespace content::hud
