#pragma once
// A monster or weapon of the gallery with its persistent unlock state: progression 0..100
// (100 = unlocked), the unlocked flag and, for video unlocks, the number of videos watched.
// The three values are data-bank accessors bound to the settings store by Initialize.
#include "game/foundation/DataAccessor.h"
#include "game/meta/UnlockableAsset.h"

namespace game {

class MyUnlockableAsset : public UnlockableAsset {
public:
    const char* TypeName() const override { return "MyUnlockableAsset"; }

    UnlockableType type = UnlockableType::Land;
    AssetUnlockMode unlockMode = AssetUnlockMode::Price;
    IntDataAccessor progression;
    BoolDataAccessor isUnlocked;
    bool isAlwaysUnlocked = false;
    bool overrideRarityPrice = false;
    int price = 0;
    int rvCountToUnlock = 3;
    IntDataAccessor watchedRv;

    UnlockableType Type() const { return type; }
    AssetUnlockMode UnlockMode() const { return unlockMode; }
    bool IsAlwaysUnlocked() const { return isAlwaysUnlocked; }
    bool OverrideRarityPrice() const { return overrideRarityPrice; }
    int RvCountToUnlock() const { return rvCountToUnlock; }
    IntDataAccessor& Progression() { return progression; }
    BoolDataAccessor& JustUnlocked() { return isUnlocked; }
    IntDataAccessor& WatchedRv() { return watchedRv; }

    bool CanUnlockByPrice() const { return unlockMode == AssetUnlockMode::Price; }
    bool CanUnlockByRewardVideo() const { return unlockMode == AssetUnlockMode::RewardVideo; }
    // Its own price when it overrides the rarity's, else the rarity's price in the catalogue.
    int Price() const;
    // The progression value, 0 when it has none.
    int GetProgression() const;
    // A flag that was never loaded reads as locked; an unlocked item's progression is kept at 100.
    bool IsUnlocked();
    // Unlocks (once) and raises the catalogue's onItemUnlocked.
    void Unlock();

    virtual void Initialize();
    virtual void Reset();
    virtual void OnWatchCountChanged(int count);

private:
    bool UsesWatchCount() const { return unlockMode == AssetUnlockMode::RewardVideo && !watchedRv.dataKey.empty(); }
};

}  // namespace game
