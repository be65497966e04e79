#pragma once
// The world folder's data assets: level themes ("LevelTheme") and the authored set-up of the
// environment manager ("EnvironmentSettings": the debug themes, the brick themes, the empty sky,
// the default ground and the templates of the water borders).
#include <memory>
#include <string>
#include <vector>

#include "game/world/EnvironmentManager.h"
#include "platform/core/Assets.h"

namespace game {

class EnvironmentSettings : public engine::Asset {
public:
    ENGINE_TYPE_NAME(EnvironmentSettings)
    std::vector<EnvironmentManager::ThemeSettings> themeSettings;
    std::vector<EnvironmentManager::BrickThemeSettings> brickThemeSettings;
    std::shared_ptr<engine::Material> blackSky;
    std::shared_ptr<engine::Material> groundMaterial;
    std::vector<std::string> waterPathBorders;  // template names

    // Copies the authored set-up onto a manager (templates are resolved by the caller).
    void ApplyTo(EnvironmentManager& manager) const;
};

// Registers "LevelTheme", "EnvironmentSettings" and the material and texture assets they use.
void RegisterWorldAssetTypes();

}  // namespace game
