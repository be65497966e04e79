#pragma once
// The ad configuration asset types:
//   {"name": "Player Ads Type", "type": "AdsTypeData", "value": 7}
//   {"name": "IdleUpgradePlacements", "type": "AdPlacementList", "list": ["...", ...]}
namespace game {

// Registers the loaders with the asset registry.
void RegisterAdsAssetTypes();

}  // namespace game
