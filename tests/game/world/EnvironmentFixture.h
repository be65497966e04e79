#pragma once
// Environment tests: a level list and four themes made in code and installed as the game's
// configuration, the scenery pieces the environment manager shows and hides, and a manager
// wired to them.
#include <memory>
#include <vector>

#include "WorldFixture.h"
#include "game/foundation/ScriptableData.h"
#include "game/world/Level.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/LevelTheme.h"

namespace world_testing {

class EnvironmentFixture : public WorldFixture {
protected:
    void SetUp() override;

    // Installs "Config/GameParams" with these environments (one level each) and the themes.
    void InstallLevels(const std::vector<game::EnvironmentType>& environments, int levelsPerTheme = 5);
    // The scenery and a manager wired to it, for the level at `levelIndex` (the manager starts
    // with the next frame).
    game::EnvironmentManager* Manager(int levelIndex);

    std::vector<game::LevelTheme*> themes;  // Blue, Green, Purple, Orange
    std::shared_ptr<engine::Material> blackSky, defaultGround, sandMaterial;
    game::IntScriptableData* currentLevel = nullptr;
    engine::GameObject* waterLand = nullptr;
    engine::GameObject* waterWater = nullptr;
    engine::GameObject* oceanFloor = nullptr;
    engine::GameObject* skyScrapers = nullptr;
    engine::GameObject* sand = nullptr;
};

// A material of one colour, named.
std::shared_ptr<engine::Material> Colored(const char* name, const engine::Color& c);

}  // namespace world_testing
