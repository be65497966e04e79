#pragma once
// Dresses the level scene in its theme when it starts: the sky and the fog of the theme chosen by
// the level number, the water, ocean floor, skyscrapers and sand shown or hidden for the level's
// environment. Persistent switches (written by the debug options for video capture) override
// the theme, hide environment pieces, recolour the ground, sand and empty sky, and swap the
// track surface between ground and water. Every switch is read from the store at each access.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/Singletons.h"
#include "game/meta/MetaTypes.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class ObjectPlacer;
class Renderer;
}  // namespace engine

namespace game {

class LevelTheme;
class Level;

// A stored theme number outside its enumeration.
class InvalidThemeError : public std::out_of_range {
public:
    InvalidThemeError() : std::out_of_range("Invalid theme") {}
};

class EnvironmentManager : public MonoSingleton<EnvironmentManager> {
public:
    ENGINE_TYPE_NAME(EnvironmentManager)
    ENGINE_REFERENCES(MonoSingleton<EnvironmentManager>, skyScrapers, oceanFloor, sand, waterPathBorders,
                      waterLandLevel, waterWaterLevel)

    // The debug theme choice.
    enum class LevelTheme : int { Blue = 0, Green = 1, Purple = 2, Orange = 3 };
    enum class BrickTheme : int { YellowOrange = 0, BlueWhite = 1 };

    struct ThemeSettings {
        LevelTheme theme = LevelTheme::Blue;
        std::shared_ptr<engine::Material> groundMaterial;
        std::shared_ptr<engine::Material> skybox;
    };
    struct BrickThemeSettings {
        BrickTheme theme = BrickTheme::YellowOrange;
        std::shared_ptr<engine::Material> color1;
        std::shared_ptr<engine::Material> color2;
    };

    engine::Ref<engine::GameObject> skyScrapers;
    std::shared_ptr<engine::Material> blackSky;
    engine::Ref<engine::GameObject> oceanFloor;
    engine::Ref<engine::Renderer> sand;
    std::vector<ThemeSettings> themeSettings;
    std::vector<BrickThemeSettings> brickThemeSettings;
    std::shared_ptr<engine::Material> groundMaterial;
    std::shared_ptr<engine::Mesh> groundMesh;
    std::vector<engine::Ref<engine::ObjectPlacer>> waterPathBorders;  // templates
    IntScriptableData* currentLevel = nullptr;
    // The two water surfaces (the same objects the game state machine switches at level set-up):
    // the sea around land and sky tracks, and the water that is the track of water levels.
    engine::Ref<engine::GameObject> waterLandLevel;
    engine::Ref<engine::GameObject> waterWaterLevel;

    // Persistent switches.
    static bool ApplyLevelTheme();
    static void SetApplyLevelTheme(bool on);
    static int AppliedThemeIndex();
    static void SetAppliedThemeIndex(int index);
    // Throw InvalidThemeError for a stored number outside the enumeration.
    static LevelTheme AppliedTheme();
    static void SetAppliedTheme(LevelTheme theme);
    static bool ApplyBrickTheme();
    static void SetApplyBrickTheme(bool on);
    static BrickTheme AppliedBrickTheme();
    static void SetAppliedBrickTheme(BrickTheme theme);
    static bool ShowWater();
    static void SetShowWater(bool on);
    static bool ShowSkyScrapers();
    static void SetShowSkyScrapers(bool on);
    static bool ShowSky();
    static void SetShowSky(bool on);
    static bool ShowOceanFloor();
    static void SetShowOceanFloor(bool on);
    static bool ShowSand();
    static void SetShowSand(bool on);
    // Colours are stored as hexadecimal text without '#'; text that does not parse reads as
    // black for the empty sky and white for the ground and the sand.
    static engine::Color EmptyEnvironmentColor();
    static void SetEmptyEnvironmentColor(const engine::Color& c);
    static bool ChangeGroundColor();
    static void SetChangeGroundColor(bool on);
    static engine::Color GroundColor();
    static void SetGroundColor(const engine::Color& c);
    static bool ChangeSandColor();
    static void SetChangeSandColor(bool on);
    static engine::Color SandColor();  // stored with its alpha
    static void SetSandColor(const engine::Color& c);
    static bool ChangeGroundTexture();
    static void SetChangeGroundTexture(bool on);
    // 0 ground, 1 water.
    static int GroundTexture();
    static void SetGroundTexture(int texture);

    // The theme in force: the debug choice by index when ApplyLevelTheme is on, else the one
    // the level number selects. Null when there is no configuration.
    game::LevelTheme* CurrentTheme() const;
    // First entry of themeSettings (brickThemeSettings) for AppliedTheme (AppliedBrickTheme);
    // null when there is none.
    const ThemeSettings* AppliedThemeSettings() const;
    const BrickThemeSettings* AppliedBrickThemeSettings() const;
    std::shared_ptr<engine::Material> GroundMaterial() const;
    void ApplyCurrentTheme();

    // The level being played (null without a configuration) and its environment.
    Level* CurrentLevelSettings() const;
    EnvironmentType CurrentEnvironment() const;

    std::shared_ptr<engine::Material> waterMaterial() const { return _waterMaterial; }

    void Start() override;

protected:
    void OnSingletonDestroy() override;

private:
    void ApplyGroundTexture();
    void ApplyGroundColor();
    void ApplySand();
    std::shared_ptr<engine::Material> _waterMaterial;
};

const char* ToName(EnvironmentManager::LevelTheme theme);
const char* ToName(EnvironmentManager::BrickTheme theme);

}  // namespace game
