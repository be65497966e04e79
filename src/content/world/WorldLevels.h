#pragma once
// Level templates, built from their layouts (assets/levels): the track with its end trigger,
// the road (or water, or a cloud path) and its track block, the buildings in rows, the clusters,
// pills and weapon pick-ups, the scenery, the arena where the enemy waits and the end section
// with its score-multiplier zones.
#include "content/world/WorldContentAssets.h"

namespace engine {
class GameObject;
}

namespace content {

// The arena's marker for where the enemy stands: a child of the level's "Arena" object.
inline constexpr const char* kEnemySpot = "EnemySpot";
inline constexpr const char* kEndOfLevelTrigger = "EndOfLevel";

// Registers a template for every level layout declared under assets/levels.
void RegisterLevelTemplates();
engine::GameObject* BuildLevel(const LevelLayout& layout);

}  // namespace content
