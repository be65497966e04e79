#pragma once
// Puts the current theme's material for one element of the level (city blocks, skyline,
// ground, background water, water) on a set of renderers when it starts.
#include <vector>

#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Renderer;
class Material;
}  // namespace engine

namespace game {

class LevelTheme;

class ApplyLevelTheme : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ApplyLevelTheme)
    ENGINE_REFERENCES(engine::MonoBehaviour, renderers)
    enum class LevelElement : int { City = 0, Skyline = 1, Land = 2, BackgroundWater = 3, Water = 4 };

    LevelElement element = LevelElement::City;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    void Start() override { Apply(); }
    // Needs an EnvironmentManager with a theme; does nothing otherwise.
    void Apply();
    // Every renderer among the object's children (itself included, hidden ones too).
    void FindRenderers();

    static ApplyLevelTheme* CreateApplyComponent(LevelElement element, engine::GameObject* target);
    static std::shared_ptr<engine::Material> MaterialFor(const LevelTheme& theme, LevelElement element);
};

}  // namespace game
