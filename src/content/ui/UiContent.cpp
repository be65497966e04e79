// The HUD's registration and its assembly; the layouts live in the Hud*.cpp files.
#include "content/ui/UiContent.h"

#include "content/ui/HudBuild.h"
#include "content/ui/MonsterArt.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/meta/Wallet.h"
#include "game/ui/FloatingNumber.h"
#include "game/ui/HudSettings.h"
#include "game/ui/IntDataText.h"
#include "game/ui/SpriteLibrary.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIManager.h"
#include "platform/core/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace content {

namespace {
constexpr const char* kDamageNumberTemplate = "UI_DamageNumber";
constexpr const char* kGemIconTemplate = "UI_GemIcon";
constexpr int kHudSortingOrder = 10;  // under the ad layer (500) and the transition mask (1000)

engine::GameObject* BuildDamageNumber() {
    auto* root = engine::GameObject::Create("DamageNumber");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {320, 120};
    auto* text = root->AddComponent<engine::Text>();
    text->fontSize = 92;
    text->color = {1.f, 0.93f, 0.3f, 1};
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    text->outlineWidth = 7.f;
    text->outlineColor = ui_widgets::colors::kInk;
    text->shadowOffset = {0, -8};
    text->fauxBold = 1.2f;
    root->AddComponent<game::FloatingNumber>();
    return root;
}

engine::GameObject* BuildGemIcon() {
    auto* root = engine::GameObject::Create("GemIcon");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {74, 74};
    auto* img = root->AddComponent<engine::Image>();
    img->sprite = ui_art::Gem();
    img->raycastTarget = false;
    return root;
}
}  // namespace

void RegisterUiContent() {
    game::RegisterUiAssetTypes();
    monster_art::RegisterMonsterSprites();
    if (!engine::Templates::Has(kDamageNumberTemplate))
        engine::Templates::Register(kDamageNumberTemplate, BuildDamageNumber);
    if (!engine::Templates::Has(kGemIconTemplate)) engine::Templates::Register(kGemIconTemplate, BuildGemIcon);
}

namespace hud {
void BindInt(engine::Text* label, const char* dataName, int offset, bool animate) {
    engine::GameObject* g = label->gameObject();
    bool wasActive = g->activeSelf();
    g->SetActive(false);
    auto* bound = g->AddComponent<game::IntDataText>();
    bound->data = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>(dataName);
    if (!bound->data) engine::Debug::LogWarningFormat("HUD: the data-bank value \"{0}\" is missing", dataName);
    bound->offset = offset;
    bound->animate = animate;
    bound->animateDuration = engine::AssetRegistry::Get().TryFind<game::FloatScriptableData>("GiveMoneySendDuration");
    g->SetActive(wasActive);
}
}  // namespace hud

HudRig BuildHud() {
    RegisterUiContent();
    HudRig rig;
    engine::Canvas* canvas = engine::CreateCanvas(ui_names::kCanvas, kHudSortingOrder);
    rig.canvas = canvas;
    // A tall or wide screen gives the HUD room at its edges; it keeps out of the safe-area insets.
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    canvas->fitSafeArea = true;

    auto* host = engine::GameObject::Create("UIManager");
    host->SetActive(false);
    game::UIManager* ui = host->AddComponent<game::UIManager>();
    rig.ui = ui;

    hud::Context c;
    c.root = canvas->transform();
    c.ui = ui;
    c.settings = game::HudSettings::Find();
    c.rig = &rig;
    ui->collectedCurrency = c.Data<game::IntScriptableData>("CollectedGems");
    ui->endFightScore = c.Data<game::IntScriptableData>("EndFightScore");
    ui->scoreMultiplier = c.Data<game::IntScriptableData>("ScoreMultiplier");
    ui->damageDealtTextTemplate = engine::Templates::Get(kDamageNumberTemplate);

    // Drawn in this order: the vignette under everything, the screens over the run, the gem
    // counter (and the gems flying to it) over the screens.
    hud::BuildHitVignette(c);
    hud::BuildTitle(c);
    hud::BuildRunHud(c);
    hud::BuildFightOverlay(c);
    // The unlock screens open over the win screen (the monster's when its gauge is full), so
    // they come after it.
    hud::BuildWinScreen(c);
    hud::BuildWeaponUnlockScreen(c);
    hud::BuildAssetProgressionScreen(c);
    hud::BuildLoseScreen(c);
    hud::BuildTryScreen(c);
    hud::BuildGallery(c);
    hud::BuildShopButton(c);
    hud::BuildTopBar(c);

    host->SetActive(true);
    return rig;
}

}  // namespace content
