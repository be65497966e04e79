/*
 * Keeps the player's unlocked assets in one list and finds them by pointer.
 */
#include "game/ui/MetaSystemManager.h"

#include <algorithm>

namespace game {

bool PlayerMetaData::HasAsset(const UnlockableAsset* asset) const {
    return std::find(unlockedAssets.begin(), unlockedAssets.end(), asset) != unlockedAssets.end();
}

void PlayerMetaData::UnlockAsset(UnlockableAsset* asset) {
    if (!asset || HasAsset(asset)) return;
    unlockedAssets.push_back(asset);
    assetRecords.push_back({asset, 1});
    // Raised last, so a listener that calls HasAsset already gets true.
    AssetUnlocked.Invoke(asset);
}

}  // namespace game
