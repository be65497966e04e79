#pragma once
// The catalogue: every monster and weapon by category, the rarities with their prices, the
// category presentation, the random-unlock price tables and the idle upgrades. Initialize
// (once per process) binds every entry's unlock state and the random-unlock prices to the
// settings store and makes this asset the Instance.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/meta/CharacterType.h"
#include "game/meta/UnlockableEvent.h"
#include "game/meta/UnlockableWeapon.h"

namespace game {

class IncrementalParams;

struct RarityData {
    int price = 0;
    engine::Color titleColor = engine::Color::White();
    std::string label;
};

struct UnlockableTypeData {
    std::string label;
    engine::Color color = engine::Color::White();
    int order = 0;  // tab order in the gallery
    bool isUnlockedRandomly = true;
};

struct RandomUnlockData {
    ItemRarity* rarity = nullptr;
    int startCost = 100;
    int step = 100;
    bool useRemoteConfig = true;
};

class MetaAssets : public engine::Asset {
public:
    using ItemFilter = std::function<bool(MyUnlockableAsset*)>;
    // Tables keep their authored order (the gallery shows them in that order).
    template <class K, class V>
    using Table = std::vector<std::pair<K, V>>;

    const char* TypeName() const override { return "MetaAssets"; }

    std::vector<CharacterType*> unlockableCharacters;
    std::vector<UnlockableWeapon*> weapons;
    IncrementalParams* idleUpgrades = nullptr;
    Table<ItemRarity*, RarityData> rarities;
    Table<UnlockableType, UnlockableTypeData> unlockableTypes;
    Table<UnlockableType, std::vector<MyUnlockableAsset*>> unlockables;
    bool getMoreGemsRemoteParameter = true;
    int getMoreGemsStartValue = 100;
    Table<UnlockableType, std::vector<RandomUnlockData>> randomUnlocks;
    UnlockableEvent* onItemUnlocked = nullptr;

    // The initialised catalogue (null before Initialize).
    static MetaAssets* Instance();

    const std::vector<CharacterType*>& Characters() const { return unlockableCharacters; }
    const std::vector<UnlockableWeapon*>& Weapons() const { return weapons; }
    IncrementalParams* IdleUpgrades() const { return idleUpgrades; }
    const Table<ItemRarity*, RarityData>& Rarities() const { return rarities; }
    const Table<UnlockableType, UnlockableTypeData>& UnlockableTypes() const { return unlockableTypes; }
    const Table<UnlockableType, std::vector<MyUnlockableAsset*>>& Unlockables() const { return unlockables; }
    UnlockableEvent* OnItemUnlocked() const { return onItemUnlocked; }

    void Initialize();
    // Back to a fresh save: every entry locked again (except the always-unlocked ones), every
    // random-unlock price at its initial cost, every idle upgrade at step 0.
    void Reset();
    void UnlockAll();

    // The entries of a category in display order (empty when the category is absent).
    const std::vector<MyUnlockableAsset*>& GetUnlockables(UnlockableType type) const;
    bool HasCategory(UnlockableType type) const;
    // Position in its category's list, -1 if absent.
    int GetIndex(const MyUnlockableAsset* unlockable) const;
    int GetWeaponIndex(const UnlockableWeapon* weapon) const;
    std::vector<CharacterType*> GetUnlockedCharacters() const;
    bool AllCharactersUnlocked() const;
    bool AllWeaponsUnlocked() const;
    // The last entry of the category when it is a still locked monster (offered for a try).
    CharacterType* GetTryCharacter(UnlockableType type) const;
    // Index of a monster in `unlockableCharacters`, -1 if absent.
    int GetCharacterIndex(const CharacterType* character) const;
    const RarityData* GetRarity(const ItemRarity* rarity) const;
    std::vector<MyUnlockableAsset*> GetUnlockablesByTypeAndRarity(UnlockableType type, const ItemRarity* rarity) const;
    std::vector<MyUnlockableAsset*> GetLockedItems(const ItemFilter& filter = {}) const;
    std::vector<MyUnlockableAsset*> GetLockedItems(UnlockableType category, const ItemRarity* rarity,
                                                   const ItemFilter& filter = {}) const;
    const RandomUnlockData* GetRandomUnlock(UnlockableType category, const ItemRarity* rarity) const;
    // The persistent current price of the next random unlock (null when the pair has no table entry).
    IntDataAccessor* GetRandomUnlockCost(UnlockableType category, const ItemRarity* rarity) const;
    int GetRandomUnlockInitialCost(UnlockableType category, const ItemRarity* rarity) const;
    int GetRandomUnlockStep(UnlockableType category, const ItemRarity* rarity) const;
    int GetMoreGemsStartValue() const { return getMoreGemsRemoteParameter ? 250 : getMoreGemsStartValue; }

    // "Unlock_Random_Cost_Land_Common (ItemRarity)".
    static std::string RandomUnlockCostKey(UnlockableType category, const ItemRarity* rarity);

private:
    // Remote-config rule shared by the start cost and the step: "Common" costs 1000 either way.
    int RandomUnlockValue(UnlockableType category, const ItemRarity* rarity, bool stepValue) const;
    void BuildRandomUnlockCosts();
    template <class F>
    void ForEachUnlockable(F&& f) const {
        for (auto& [type, list] : unlockables)
            for (MyUnlockableAsset* item : list)
                if (item) f(item);
    }

    // Accessors keep their addresses for the life of the catalogue: the settings bindings and
    // the gallery's price labels hold them.
    Table<UnlockableType, Table<const ItemRarity*, std::unique_ptr<IntDataAccessor>>> _unlockRandomCost;
};

}  // namespace game
