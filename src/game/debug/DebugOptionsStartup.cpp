// The sheet's start-up hooks and the capture work done when a level is ready: the lizard's run
// animation, the forced weapon and the collectable design, and the pause while the console is
// open.
#include <memory>

#include "game/debug/DebugOptions.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/persistence/UAParams.h"
#include "game/player/Character_Controller.h"
#include "game/world/BarrelCluster.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Templates.h"
#include "platform/loop/Application.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"

namespace game {
namespace {
// The lizard's own copy of the shared monster controller, so its run clip can differ.
constexpr const char* kLizardOverride = "MonsterController (Zilla Override)";

engine::AnimatorController* LizardOverride(engine::Animator* animator) {
    engine::AnimatorController* shared = animator->runtimeAnimatorController.get();
    if (!shared) return nullptr;
    if (shared->name == kLizardOverride) return shared;
    auto& registry = engine::AssetRegistry::Get();
    auto* copy = registry.TryFind<engine::AnimatorController>(kLizardOverride);
    if (!copy) {
        auto made = std::make_unique<engine::AnimatorController>(*shared);
        made->name = kLizardOverride;
        copy = static_cast<engine::AnimatorController*>(registry.Add(kLizardOverride, std::move(made)));
    }
    animator->runtimeAnimatorController = copy;
    return copy;
}
}  // namespace

void DebugOptions::InstallStartupHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    auto once = std::make_shared<bool>(false);
    engine::SceneManager::sceneLoaded().AddListener([once](engine::Scene*) {
        if (*once) return;
        *once = true;
        Current().OnStartup();
        Current().Initialize();
    });
}

void DebugOptions::OnStartup() { engine::DebugConsole::AddOptionsContainer(this); }

void DebugOptions::Initialize() {
    // Number and colour texts are read with the "C" locale everywhere already (strtod, the
    // colour parser), so there is no culture to switch here.
    if (UAParams* ua = UAParams::Instance(); ua && ua->levelReady)
        ua->levelReady->AddOnInvoked(this, &DebugOptions::OnLevelReady);
    if (!_initialized) {
        engine::DebugConsole::panelVisibilityChanged().Add(
            engine::Callback<bool>::Lambda(this, 0, [this](bool open) { OnConsoleVisibilityChanged(open); }));
        _initialized = true;
    }
}

void DebugOptions::OnConsoleVisibilityChanged(bool open) {
    GameManager* gm = GameManager::instance();
    if (gm && (gm->gameState == GameManager::GameState::Lost || gm->gameState == GameManager::GameState::Win)) return;
    // The sheet's own rule is the time scale; the console's pause hold also holds the sounds.
    if (open) {
        _timeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        _consolePause = engine::GamePause::Hold(engine::PauseReason::Console);
    } else {
        engine::Time::SetTimeScale(_timeScale);
        _consolePause.Release();
    }
}

void DebugOptions::OnLevelReady() {
    if (!engine::Application::isDevelopmentBuild() && !engine::Application::isEditor()) return;
    UpdateLizardRunAnimation();
    if (UAForceCharacterWeapon()) {
        GameManager* gm = GameManager::instance();
        MetaAssets* meta = MetaAssets::Instance();
        const int index = UACharacterWeapon();
        UnlockableWeapon* weapon = nullptr;
        if (meta && index >= 0 && index < static_cast<int>(meta->Weapons().size()))
            weapon = meta->Weapons()[static_cast<size_t>(index)];
        if (gm && gm->charCon) gm->charCon->EquipWeapon(weapon);
    }
    if (UAChangeCollectableDesign()) SetCollectableDesign();
}

void DebugOptions::UpdateLizardRunAnimation() {
    GameManager* gm = GameManager::instance();
    UAParams* ua = UAParams::Instance();
    Character_Controller* player = gm ? gm->charCon.get() : nullptr;
    if (!player || !ua || !player->Character() || player->Character()->name != "Zilla") return;
    if (player->animators.empty() || !player->animators.front()) return;
    auto& registry = engine::AssetRegistry::Get();
    auto* silly = registry.TryFind<engine::AnimationClip>(ua->lizardSillyRunAnimation);
    auto* regular = registry.TryFind<engine::AnimationClip>(ua->lizardRegularRunAnimation);
    if (!silly || !regular) return;
    engine::AnimatorController* controller = LizardOverride(player->animators.front().get());
    if (!controller) return;
    engine::AnimationClip* wanted = UseLizardSillyRunAnimation() ? silly : regular;
    // "Run Forward" is the run state's clip: whichever of the two run clips it plays now.
    for (auto& layer : controller->layers)
        for (auto& state : layer.states)
            if (state.motion == silly || state.motion == regular) state.motion = wanted;
}

void DebugOptions::SetCollectableDesign() {
    UAParams* ua = UAParams::Instance();
    GameManager* gm = GameManager::instance();
    const int design = UACollectableDesign();
    if (!ua || !gm || design < 0 || design >= static_cast<int>(ua->barrels.size())) return;
    engine::GameObject* barrel = engine::Templates::TryGet(ua->barrels[static_cast<size_t>(design)]);
    if (!barrel || !gm->levelModule) return;
    for (BarrelCluster* cluster : gm->levelModule->GetComponentsInChildren<BarrelCluster>(true))
        cluster->SetBarrel(barrel);
}

}  // namespace game
