#pragma once
// The level's asset types.

namespace game {

// Registers "Level" and "GameParams" with the asset registry.
void RegisterLevelAssetTypes();

}  // namespace game
