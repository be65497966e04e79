#pragma once
// The world's content for the main scene: every template of buildings, pick-ups, clusters,
// scenery and levels; the environment rig; and the checks `--check-assets` runs on the levels.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Transform;
class Light;
}  // namespace engine

namespace game {
class EnvironmentManager;
class Level;
}  // namespace game

namespace content {

// Registers the world's asset types and templates (buildings, pick-ups, clusters, scenery and
// the level templates named by assets/levels). Call before the assets are loaded.
void RegisterWorldContent();

// What the main scene's game state machine and environment manager are wired to.
struct EnvironmentRig {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Transform> bg;  // moved for water levels
    engine::Ref<engine::Transform> bgPosWaterLevel;
    engine::Ref<engine::GameObject> waterLandLevel;   // the sea around land and sky tracks
    engine::Ref<engine::GameObject> waterWaterLevel;  // the water that is the track of water levels
    engine::Ref<engine::GameObject> oceanFloor;
    engine::Ref<engine::GameObject> skyScrapers;
    engine::Ref<engine::GameObject> sand;
    engine::Ref<engine::Light> sun;
    engine::Ref<game::EnvironmentManager> environment;
};

// Builds the scenery, the sun and the render settings in the scene being built, with an
// EnvironmentManager wired to them and to the level number ("CurrentLevel").
EnvironmentRig BuildEnvironment();

// Puts the authored debris settings ("DebrisTuning") on the debris budget; BuildEnvironment
// does it for the main scene.
void ApplyDebrisTuning();

// Builds every level of GameParams and checks what the game needs of it: an immediate child
// tagged "LevelSpline" carrying a spline, an EndSection with at least one zone, the end-of-track
// trigger, growth thresholds S < T, and data-bank keys used once per value type. One message
// per failure; true when there is none.
bool ValidateLevels(std::vector<std::string>& errors);
// The checks of one level; `label` names it in the messages ("level 3 'Level03'").
bool ValidateLevel(const game::Level& level, const std::string& label, std::vector<std::string>& errors);

}  // namespace content
