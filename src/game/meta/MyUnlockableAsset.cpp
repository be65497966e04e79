/*
 * Keeps an entry's progression, unlocked flag and watched-video count consistent with each other.
 * Initialize binds them to saved data and repairs mismatches; afterwards a change of the watch
 * count can lead to Unlock, which reports to the catalogue.
 */
#include "game/meta/MyUnlockableAsset.h"

#include "game/meta/MetaAssets.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

namespace game {

int MyUnlockableAsset::Price() const {
    if (overrideRarityPrice) return price;
    MetaAssets* catalogue = MetaAssets::Instance();
    const RarityData* data = catalogue ? catalogue->GetRarity(rarity) : nullptr;
    if (!data) {
        engine::Debug::LogErrorFormat("No rarity price for {0}: the catalogue lists no rarity '{1}'", name,
                                      rarity ? rarity->name : std::string("none"));
        // The entry's own price is the fallback even though it is not marked as overriding.
        return price;
    }
    return data->price;
}

int MyUnlockableAsset::GetProgression() const {
    int value = 0;
    return progression.TryGetValue(value) ? value : 0;
}

bool MyUnlockableAsset::IsUnlocked() {
    bool unlocked = false;
    if (!isUnlocked.TryGetValue(unlocked)) return false;
    if (unlocked && GetProgression() < 100) progression.SetValue(100);
    return unlocked;
}

void MyUnlockableAsset::Unlock() {
    if (IsUnlocked()) return;
    engine::Debug::LogFormat("Unlock {0}", name);
    progression.SetValue(100);
    isUnlocked.SetValue(true);
    // Raised after both values are set, so listeners already see the entry as unlocked.
    MetaAssets* catalogue = MetaAssets::Instance();
    if (catalogue && catalogue->onItemUnlocked) catalogue->onItemUnlocked->Invoke(this);
}

void MyUnlockableAsset::Initialize() {
    engine::Debug::LogFormat("Initialize asset {0}", name);
    SaveData::RegisterSavedDataAccessor<int>(progression, 0);
    SaveData::RegisterSavedDataAccessor<bool>(isUnlocked, false);
    bool unlocked = false;
    isUnlocked.TryGetValue(unlocked);
    // The flag decides: a stored 100 without it drops to 0, while a partial 60 is kept.
    if (!unlocked && GetProgression() >= 100) progression.SetValue(0);
    if (isAlwaysUnlocked && !IsUnlocked()) Unlock();
    if (UsesWatchCount()) {
        // Exactly one subscription, however often the catalogue is initialised.
        watchedRv.RemoveOnValueChange(this, &MyUnlockableAsset::OnWatchCountChanged);
        // Subscribed before the binding below, so a change raised while binding also reaches the
        // handler.
        watchedRv.AddOnValueChange(this, &MyUnlockableAsset::OnWatchCountChanged);
        SaveData::RegisterSavedDataAccessor<int>(watchedRv, 0);
    }
}

void MyUnlockableAsset::OnWatchCountChanged(int count) {
    int watched = 0;
    // The argument is used only when the accessor has no value.
    if (!watchedRv.TryGetValue(watched)) watched = count;
    if (!IsUnlocked() && watched >= rvCountToUnlock) Unlock();
}

void MyUnlockableAsset::Reset() {
    progression.SetValue(0);
    isUnlocked.SetValue(false);
    // Must follow the clearing of the flag, or Unlock would return early and leave progression at
    // 0.
    if (isAlwaysUnlocked) Unlock();
    if (UsesWatchCount()) watchedRv.SetValue(0);
}

}  // namespace game
