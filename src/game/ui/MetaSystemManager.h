#pragma once
// The meta system's player record, where a best prize of the reward bar lands: the list of
// unlocked assets with per-asset records and two notifications. Nothing else in the game reads
// it; the catalogue's own unlock state (MyUnlockableAsset) is what the screens use.
#include <vector>

#include "game/foundation/Singletons.h"
#include "platform/core/Callback.h"

namespace game {

class UnlockableAsset;

struct PlayerAssetRecord {
    UnlockableAsset* asset = nullptr;  // catalogue data, lives for the process
    int count = 0;                     // times it was granted
};

class PlayerMetaData {
public:
    ENGINE_FIELD_REFERENCES(CurrencyChanged, AssetUnlocked)
    int currency = 0;
    std::vector<UnlockableAsset*> unlockedAssets;
    std::vector<PlayerAssetRecord> assetRecords;
    engine::CallbackList<int> CurrencyChanged;
    engine::CallbackList<UnlockableAsset*> AssetUnlocked;

    bool HasAsset(const UnlockableAsset* asset) const;
    // Adds the asset once (with its record) and raises AssetUnlocked; a second call does nothing.
    void UnlockAsset(UnlockableAsset* asset);
};

class MetaSystemManager : public Singleton<MetaSystemManager> {
public:
    ENGINE_TYPE_NAME(MetaSystemManager)
    ENGINE_REFERENCES(Singleton<MetaSystemManager>, playerMetaData)
    PlayerMetaData playerMetaData;
};

}  // namespace game
