// The fight overlay: the two fighters' name plates and health bars, the damage number spots,
// the emote text, the tap-fast hint, the finish-him banner with the final-attack gauge, and the
// brutality banner.
#include "content/ui/HudBuild.h"
#include "content/ui/UiAnimations.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/audio/SmallBehaviours.h"
#include "game/ui/HudSettings.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/PulseScale.h"
#include "game/ui/SpinForever.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParticleBurst.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

namespace {

// One fighter's plate: name over a health bar with the number on it. `side` -1 left, +1 right.
void Plate(Context& c, engine::Transform* parent, float side, engine::Color barColor, engine::Ref<engine::Text>& name,
           engine::Ref<engine::Image>& bar, engine::Ref<engine::Text>& number) {
    // `side` mirrors the plate: its centre is 300 units left or right of the middle, and with a
    // half-width of 215 it ends 25 short of the edge of a 1080-wide screen.
    engine::RectTransform* plate =
        Rect(side < 0 ? "PlayerPlate" : "EnemyPlate", parent, kTop, {430, 190}, {side * 300, -260});
    engine::Text* label =
        Label("Name", plate->transform(), kCentre, {420, 80}, {0, 46}, side < 0 ? "巨兽" : "敌人", 56);
    label->alignment = side < 0 ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    // The name, bar and number parameters are references to the UI manager's own fields, so these
    // assignments are what connects the plate to it.
    name = label;
    engine::Image* fill = Bar("Health", plate->transform(), kCentre, {420, 74}, {0, -34}, barColor);
    // The enemy's bar is anchored at the outer edge of the screen, so as health drops the empty
    // part opens from the side nearest the VS badge.
    if (side > 0) {
        fill->fillOrigin = engine::Image::Right;
    }
    bar = fill;
    // The heart and the number hang on the fill's parent, not on the fill, and are added after it,
    // so they lie over the bar as it shrinks.
    Icon("Heart", fill->transform()->parent(), ui_art::Heart(), {92, 92}, {side < 0 ? -196.f : 196.f, 2});
    number = Label("Number", fill->transform()->parent(), kCentre, {360, 74}, {0, 2}, "100", 46);
}
}  // namespace

// Each block follows one pattern: create a root, switch it off, fill it, and store it in the UI
// manager's field. The tap hint, the banners and the gauge hang on the canvas rather than on the
// fight root, so each can show while the others are hidden. c.root and c.ui must be set; only
// c.settings may be null.
void BuildFightOverlay(Context& c) {
    game::UIManager* ui = c.ui;
    engine::RectTransform* fight = Stretch("EndFightUI", c.root);
    // Switched off before anything is added, as are the other roots below, so that nothing inside
    // them plays or fires while the overlay is still being built.
    fight->gameObject()->SetActive(false);
    ui->endFightUI = fight->gameObject();
    Plate(c, fight->transform(), -1.f, {0.3f, 0.92f, 0.4f, 1}, ui->playerName, ui->playerHealthBarFill,
          ui->healthLeftPlayer);
    Plate(c, fight->transform(), 1.f, {1.f, 0.3f, 0.32f, 1}, ui->enemyName, ui->enemyHealthBarFill,
          ui->healthLeftEnemy);
    engine::Image* vs = Icon("VS", fight->transform(), ui_art::Circle(), {130, 130}, {0, -294}, kTop);
    vs->color = {1.f, 0.78f, 0.2f, 1};
    // A 106 circle on the 130 one leaves a golden ring 12 units wide.
    Icon("Inner", vs->transform(), ui_art::Circle(), {106, 106})->color = {0.95f, 0.3f, 0.15f, 1};
    Label("Text", vs->transform(), kCentre, {130, 130}, {0, 4}, "VS", 58, {1.f, 0.95f, 0.6f, 1});

    // These two rects draw nothing; only their transforms are used, as the places for damage
    // numbers.
    ui->damageDealtToPlayerPos =
        Rect("PlayerDamageAt", fight->transform(), kCentre, {10, 10}, {-250, 120})->transform();
    ui->damageDealtToEnemyPos = Rect("EnemyDamageAt", fight->transform(), kCentre, {10, 10}, {250, 280})->transform();

    engine::Text* emote = Label("Emote", fight->transform(), kCentre, {560, 170}, {190, 470}, "POW!", 110,
                                {1.f, 0.9f, 0.2f, 1}, {0.75f, 0.1f, 0.1f, 1}, 9.f);
    emote->gameObject()->SetActive(false);
    auto* pop = emote->gameObject()->AddComponent<game::PopOnEnable>();
    pop->randomTilt = 12.f;
    ui->hitEnemyEmoteText = emote;
    ui->hitEnemyEmoteTexts = {"POW!", "BAM!", "暴击!", "WHAM!", "太猛了!", "SMASH!", "KO!", "砰!"};
    // The settings replace the built-in words only when they bring at least one; a missing object
    // or an empty list leaves the defaults, so the list never ends up empty.
    if (c.settings && !c.settings->hitEnemyEmoteTexts.empty()) ui->hitEnemyEmoteTexts = c.settings->hitEnemyEmoteTexts;

    // Low on the screen, below where the end-of-level screens put their buttons, so the taps it
    // asks for never land on one of them.
    engine::RectTransform* tapFast = Rect("TapFast", c.root, kBottom, {800, 340}, {0, 230});
    tapFast->gameObject()->SetActive(false);
    tapFast->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.1f;
    // Finds the component added on the line above; a second AddComponent would put another pulse
    // on the same object.
    tapFast->gameObject()->GetComponent<game::PulseScale>()->period = 0.45f;
    Icon("Hand", tapFast->transform(), ui_art::Hand(), {150, 190}, {0, 70});
    Label("Caption", tapFast->transform(), kCentre, {800, 110}, {0, -95}, "疯狂点击!", 92, {1.f, 0.95f, 0.4f, 1});
    ui->tapFast = tapFast->gameObject();

    // The finishing phase: its banner appears with the gauge (bound to the gauge showing).
    engine::RectTransform* finish = Rect("FinishHim", c.root, kCentre, {1000, 300}, {0, 420});
    finish->gameObject()->SetActive(false);
    Icon("Glow", finish->transform(), ui_art::SoftGlow(), {1100, 420})->color = {1.f, 0.25f, 0.1f, 0.7f};
    Label("Text", finish->transform(), kCentre, {1000, 220}, {0, 0}, "终结他!", 170, {1.f, 0.92f, 0.3f, 1},
          {0.6f, 0.05f, 0.05f, 1}, 12.f);
    finish->gameObject()->AddComponent<engine::Animator>()->runtimeAnimatorController = ui_animations::Banner();
    ui->finishHimText = finish->gameObject();

    engine::RectTransform* gauge = Rect("FinalAttackGauge", c.root, kBottom, {900, 330}, {0, 760});
    gauge->gameObject()->SetActive(false);
    Label("Caption", gauge->transform(), kCentre, {900, 100}, {0, 150}, "狂点蓄力!", 76, colors::kWhite);
    engine::Image* track = Panel("Track", gauge->transform(), kCentre, {820, 96}, {0, 0}, colors::kInk);
    track->sprite = ui_art::Pill();
    // The inset of 14 on each side leaves the fill 792 x 68 inside the 820 x 96 track, and the
    // dark rest reads as its frame.
    engine::RectTransform* fillArea = Stretch("FillArea", track->transform());
    fillArea->SetOffsetMin({14, 14});
    fillArea->SetOffsetMax({-14, -14});
    engine::RectTransform* fillRect = Stretch("Fill", fillArea->transform());
    auto* fill = fillRect->gameObject()->AddComponent<engine::Image>();
    fill->sprite = ui_art::BarFill();
    fill->type = engine::Image::Type::Sliced;
    fill->color = {1.f, 0.55f, 0.1f, 1};
    fill->raycastTarget = false;
    // Unlike the fill's area this one is not inset, so the fist has the track's whole width to
    // travel. Its offset of 58 lifts it above the bar's centre line.
    engine::RectTransform* handleArea = Stretch("HandleArea", track->transform());
    engine::RectTransform* handle = Rect("Handle", handleArea->transform(), {0.f, 0.5f}, {90, 90}, {0, 58});
    Icon("Fist", handle->transform(), ui_art::Fist(), {110, 110});
    auto* slider = gauge->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handle;
    slider->interactable = false;  // the taps charge it through the fight, never the finger on it
    // Without a transition the slider is not tinted with a disabled colour, which being
    // non-interactable would otherwise bring.
    slider->transition = engine::Selectable::Transition::None;
    // Starts the gauge empty without telling value listeners, since no charge has taken place.
    slider->SetValueWithoutNotify(0.f);
    ui->finalAttackGauge = gauge->gameObject();
    // The gauge field holds the object to show or hide, while the field named Arrow holds the
    // whole slider that carries the charge.
    ui->finalAttackGaugeArrow = slider;
    // Showing the gauge is what starts the finisher sequence, so activate it only when that phase
    // should begin. The gauge is already inactive here, so adding the listener does not start the
    // sequence during the build.
    auto* shown = gauge->gameObject()->AddComponent<game::EnabledListener>();
    shown->onEnabled.Add(ui, &game::UIManager::StartFinisherSequence);

    // Takes the same place as the finish-him banner, so the two would overlap if both were shown.
    engine::RectTransform* launch = Rect("Launch", c.root, kCentre, {1000, 420}, {0, 420});
    launch->gameObject()->SetActive(false);
    Icon("Glow", launch->transform(), ui_art::SoftGlow(), {1100, 480})->color = {1.f, 0.6f, 0.1f, 0.6f};
    Label("KO", launch->transform(), kCentre, {1000, 220}, {0, 60}, "K.O.!", 190, {1.f, 0.92f, 0.3f, 1},
          {0.6f, 0.05f, 0.05f, 1}, 12.f);
    // "0 m" is only the starting text; the label is kept in the UI manager so the distance can be
    // written into it.
    ui->launchDistanceText = Label("Distance", launch->transform(), kCentre, {900, 130}, {0, -110}, "0 m", 110,
                                   colors::kWhite, {0.3f, 0.02f, 0.05f, 1}, 9.f);
    launch->gameObject()->AddComponent<engine::Animator>()->runtimeAnimatorController = ui_animations::Banner();
    ui->launchText = launch->gameObject();

    engine::RectTransform* brutal = Rect("Brutality", c.root, kCentre, {1080, 700}, {0, 300});
    brutal->gameObject()->SetActive(false);
    // Created first, so the rays turn behind the texts. At 1200 units they are wider than the 1080
    // banner, and 40 degrees a second makes a full turn in nine seconds.
    engine::Image* rays = Icon("Rays", brutal->transform(), ui_art::Rays(), {1200, 1200});
    rays->color = {1.f, 0.6f, 0.15f, 0.55f};
    rays->gameObject()->AddComponent<game::SpinForever>()->degreesPerSecond = {0, 0, -40};
    Label("Text", brutal->transform(), kCentre, {1080, 260}, {0, 40}, "残暴!", 220, {1.f, 0.35f, 0.25f, 1},
          {0.3f, 0.02f, 0.05f, 1}, 14.f);
    Label("Sub", brutal->transform(), kCentre, {900, 120}, {0, -130}, "K.O.", 110, {1.f, 0.92f, 0.4f, 1},
          {0.3f, 0.02f, 0.05f, 1}, 9.f);
    auto* burst = Rect("Burst", brutal->transform(), kCentre, {10, 10}, {0, 40})
                      ->gameObject()
                      ->AddComponent<game::UIParticleBurst>();
    burst->sprite = ui_art::Sparkle();
    burst->burstCount = 40;
    // The burst is tied to the banner being shown, so it needs no call of its own, and 40 sparkles
    // go off at each showing.
    burst->playOnEnable = true;
    burst->palette = {{1, 0.9f, 0.3f, 1}, {1, 0.5f, 0.2f, 1}, {1, 1, 1, 1}};
    // The same Banner animation drives the finish-him, launch and brutality banners, so a change
    // to it shows in all three.
    brutal->gameObject()->AddComponent<engine::Animator>()->runtimeAnimatorController = ui_animations::Banner();
    ui->brutalityText = brutal->gameObject();
}

}  // namespace content::hud
