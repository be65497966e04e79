#pragma once
// One environment theme: the materials of the ground, skyline, city blocks and water, the sky
// and the fog colour. Consecutive levels share a theme (GameParams.levelThemes).
#include <memory>

#include "platform/core/Assets.h"
#include "platform/render/Material.h"

namespace game {

class LevelTheme : public engine::Asset {
public:
    ENGINE_TYPE_NAME(LevelTheme)
    std::shared_ptr<engine::Material> groundMaterial;
    std::shared_ptr<engine::Material> skylineMaterial;
    std::shared_ptr<engine::Material> cityMaterial;
    std::shared_ptr<engine::Material> backgroundWaterMaterial;
    std::shared_ptr<engine::Material> waterMaterial;
    std::shared_ptr<engine::Material> skybox;
    engine::Color fogColor{0.75f, 0.85f, 1.f, 1.f};
};

}  // namespace game
