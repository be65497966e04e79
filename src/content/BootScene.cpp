// The boot scene: the boot component with its steps and a loading screen bound to the progress.
#include "content/BootScene.h"

#include "content/ui/TapToContinue.h"
#include "game/foundation/BootGame.h"
#include "game/foundation/LoadingProgressView.h"
#include "game/meta/IdleUpgradesRemoteConfigBootAction.h"
#include "game/meta/IncrementalDataInt.h"
#include "platform/core/Assets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace content {

using engine::Vector2;

// Creates the "Boot" object first and the canvas second, because the view at the end takes the
// progress asset that was looked up for the boot component. The scene argument is not used:
// objects are made through GameObject::Create and the UI helpers.
void BuildBootScene(engine::Scene&) {
    auto& assets = engine::AssetRegistry::Get();
    auto* boot = engine::GameObject::Create("Boot");
    auto* reachability = boot->AddComponent<game::WaitForRewardVideoAvailabilityBootAction>();
    auto* curves = boot->AddComponent<game::IdleUpgradesRemoteConfigBootAction>();
    // The strings must match the asset names exactly. "enemyHp", "enemyDamage" and "baseCurrency"
    // are also looked up by WireGameManager in MainScene.cpp, so a rename has to reach both
    // places.
    curves->playerHp = assets.TryFind<game::IncrementalDataInt>("playerHp");
    curves->playerDamage = assets.TryFind<game::IncrementalDataInt>("playerDamage");
    curves->offlineGems = assets.TryFind<game::IncrementalDataInt>("offlineGems");
    curves->enemyHp = assets.TryFind<game::IncrementalDataInt>("enemyHp");
    curves->enemyDamage = assets.TryFind<game::IncrementalDataInt>("enemyDamage");
    curves->baseCurrency = assets.TryFind<game::IncrementalDataInt>("baseCurrency");
    auto* bootGame = boot->AddComponent<game::BootGame>();
    bootGame->actionsBeforeLoading = {reachability, curves};
    bootGame->loadingProgress = assets.TryFind<game::FloatScriptableData>("LoadingProgress");
    // Has to stay equal to kMainScene in Content.h, which is not included here.
    bootGame->sceneIndex = 1;
    InstallTapToContinuePrompt();  // shown only while focus loss pauses the game

    engine::Canvas* canvas = engine::CreateCanvas("BootCanvas", 100);
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    engine::Transform* root = canvas->transform();
    auto* bg = engine::CreateUIObject<engine::Image>("Background", root);
    bg->GetComponent<engine::RectTransform>()->StretchToParent();
    bg->color = {0.36f, 0.22f, 0.62f, 1};
    auto* title = engine::CreateUIObject<engine::Text>("Title", root, {0.5f, 0.62f}, {1000, 260});
    title->text = "MEGASTOMP";
    title->fontSize = 150;
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->color = {1.f, 0.86f, 0.2f, 1};
    auto* frame = engine::CreateUIObject<engine::Image>("BarFrame", root, {0.5f, 0.25f}, {760, 64});
    frame->color = {0.12f, 0.07f, 0.24f, 1};
    // Centred in its parent frame, the fill leaves a border of 10 units on every side: (760 - 740)
    // / 2 across and (64 - 44) / 2 up and down.
    auto* fill = engine::CreateUIObject<engine::Image>("BarFill", frame->transform(), {0.5f, 0.5f}, {740, 44});
    fill->color = {0.35f, 0.95f, 0.45f, 1};
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts the bar empty, so nothing looks loaded before the view first writes a progress value.
    fill->fillAmount = 0;
    auto* caption = engine::CreateUIObject<engine::Text>("Caption", root, {0.5f, 0.2f}, {900, 80});
    caption->fontSize = 44;
    caption->alignment = engine::TextAnchor::MiddleCenter;
    auto* view = canvas->gameObject()->AddComponent<game::LoadingProgressView>();
    // The shared progress asset is the link between the two components; neither is given a pointer
    // to the other.
    view->progress = bootGame->loadingProgress;
    view->bar = fill;
    view->caption = caption;
}

}  // namespace content
