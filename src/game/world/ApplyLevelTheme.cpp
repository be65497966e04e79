/*
 * Looks up one material in the current theme by level element and puts it on a list of renderers.
 * CreateApplyComponent sets up a component from code, filling in the element and the list that
 * Apply reads.
 */
#include "game/world/ApplyLevelTheme.h"

#include "game/world/EnvironmentManager.h"
#include "game/world/LevelTheme.h"
#include "platform/render/Renderer.h"

namespace game {

std::shared_ptr<engine::Material> ApplyLevelTheme::MaterialFor(const LevelTheme& theme, LevelElement element) {
    switch (element) {
        case LevelElement::City: return theme.cityMaterial;
        case LevelElement::Skyline: return theme.skylineMaterial;
        case LevelElement::Land: return theme.groundMaterial;
        case LevelElement::BackgroundWater: return theme.backgroundWaterMaterial;
        case LevelElement::Water: return theme.waterMaterial;
    }
    // Reached when the value is none of the five elements, such as 7 cast from an int; Apply then
    // leaves the renderers alone.
    return nullptr;
}

void ApplyLevelTheme::Apply() {
    EnvironmentManager* env = EnvironmentManager::Instance();
    LevelTheme* theme = env ? env->CurrentTheme() : nullptr;
    if (!theme) return;
    std::shared_ptr<engine::Material> m = MaterialFor(*theme, element);
    if (!m) return;
    for (auto& r : renderers)
        if (r) r->SetMaterial(m);
}

void ApplyLevelTheme::FindRenderers() {
    renderers.clear();
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) renderers.push_back(r);
}

ApplyLevelTheme* ApplyLevelTheme::CreateApplyComponent(LevelElement element, engine::GameObject* target) {
    if (!target) return nullptr;
    auto* apply = target->AddComponent<ApplyLevelTheme>();
    apply->element = element;
    // The list is a snapshot: renderers added below the target later need another FindRenderers
    // call.
    apply->FindRenderers();
    return apply;
}

}  // namespace game
