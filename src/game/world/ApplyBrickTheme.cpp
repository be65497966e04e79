/*
 * Gives two groups of renderers the two materials of the stored brick theme at start. Without a
 * manager or an entry for that theme nothing changes, and a missing material leaves just its own
 * group as authored.
 */
#include "game/world/ApplyBrickTheme.h"

#include "game/world/EnvironmentManager.h"
#include "platform/render/Renderer.h"

namespace game {

void ApplyBrickTheme::Start() {
    if (!EnvironmentManager::ApplyBrickTheme()) return;
    EnvironmentManager* env = EnvironmentManager::Instance();
    const EnvironmentManager::BrickThemeSettings* settings = env ? env->AppliedBrickThemeSettings() : nullptr;
    if (!settings) return;
    for (auto& r : color1Renderers)
        if (r && settings->color1) r->SetMaterial(settings->color1);
    for (auto& r : color2Renderers)
        if (r && settings->color2) r->SetMaterial(settings->color2);
}

}  // namespace game
