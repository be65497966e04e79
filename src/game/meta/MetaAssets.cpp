/*
 * Answers catalogue queries and keeps the running prices of random unlocks. The authored tables
 * are vectors of pairs searched from the front, so the first match wins. Initialize publishes the
 * instance, then prepares the entries, the price accessors and the idle upgrades; until then
 * _unlockRandomCost is empty and GetRandomUnlockCost returns null. Operations on the whole
 * catalogue walk `unlockables`, so an entry found only in `weapons` or `unlockableCharacters` is
 * not touched by them.
 */
#include "game/meta/MetaAssets.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/meta/IncrementalParams.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

namespace game {
namespace {
engine::Ref<MetaAssets>& CurrentInstance() {
    static engine::Ref<MetaAssets> instance;
    return instance;
}

// The result points into the table and is valid only until the table grows.
template <class K, class V>
const V* FindIn(const std::vector<std::pair<K, V>>& table, const K& key) {
    for (auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}
template <class K, class V>
V* FindIn(std::vector<std::pair<K, V>>& table, const K& key) {
    for (auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}
}  // namespace

MetaAssets* MetaAssets::Instance() { return CurrentInstance().get(); }

void MetaAssets::Initialize() {
    // Must come first: an always-unlocked entry may unlock during its own Initialize, and Unlock
    // reaches onItemUnlocked through Instance().
    CurrentInstance() = this;
    ForEachUnlockable([](MyUnlockableAsset* item) { item->Initialize(); });
    BuildRandomUnlockCosts();
    if (idleUpgrades) idleUpgrades->Initialize();
}

// Creates an accessor for each new category and rarity pair and reuses those already present, so a
// second Initialize keeps the addresses others hold. The unique_ptr keeps an accessor in place
// when the vectors around it grow.
void MetaAssets::BuildRandomUnlockCosts() {
    for (auto& [category, entries] : randomUnlocks) {
        auto* perRarity = FindIn(_unlockRandomCost, category);
        if (!perRarity) {
            _unlockRandomCost.emplace_back(category, Table<const ItemRarity*, std::unique_ptr<IntDataAccessor>>{});
            // The append may reallocate the outer table, so this pointer is looked up afresh for
            // each category and not kept across iterations.
            perRarity = &_unlockRandomCost.back().second;
        }
        for (const RandomUnlockData& entry : entries) {
            auto it = std::find_if(perRarity->begin(), perRarity->end(),
                                   [&](auto& pair) { return pair.first == entry.rarity; });
            if (it == perRarity->end()) {
                perRarity->emplace_back(entry.rarity,
                                        std::make_unique<IntDataAccessor>(RandomUnlockCostKey(category, entry.rarity)));
                // The append may have invalidated `it`, so it is set again to the new last
                // element.
                it = perRarity->end() - 1;
            }
            SaveData::RegisterSavedDataAccessor<int>(*it->second, GetRandomUnlockInitialCost(category, entry.rarity));
        }
    }
}

void MetaAssets::Reset() {
    ForEachUnlockable([](MyUnlockableAsset* item) { item->Reset(); });
    // Initial costs are worked out again from the authored tables, not remembered from Initialize.
    for (auto& [category, perRarity] : _unlockRandomCost)
        for (auto& [rarity, cost] : perRarity) cost->SetValue(GetRandomUnlockInitialCost(category, rarity));
    if (idleUpgrades) idleUpgrades->Reset();
}

void MetaAssets::UnlockAll() {
    // Unlock returns early for entries already unlocked, so onItemUnlocked is raised just for
    // those that change.
    ForEachUnlockable([](MyUnlockableAsset* item) { item->Unlock(); });
}

const std::vector<MyUnlockableAsset*>& MetaAssets::GetUnlockables(UnlockableType type) const {
    // Static, so the reference returned for an absent category outlives the call.
    static const std::vector<MyUnlockableAsset*> none;
    const auto* list = FindIn(unlockables, type);
    return list ? *list : none;
}

bool MetaAssets::HasCategory(UnlockableType type) const { return FindIn(unlockables, type) != nullptr; }

int MetaAssets::GetIndex(const MyUnlockableAsset* unlockable) const {
    if (!unlockable) return -1;
    // Searches the category the entry itself reports; an entry listed under a different one yields
    // -1.
    const auto& list = GetUnlockables(unlockable->Type());
    auto it = std::find(list.begin(), list.end(), unlockable);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int MetaAssets::GetWeaponIndex(const UnlockableWeapon* weapon) const {
    auto it = std::find(weapons.begin(), weapons.end(), weapon);
    // The null check matters when the list holds a null entry: std::find would match it and give a
    // position.
    return it == weapons.end() || !weapon ? -1 : static_cast<int>(it - weapons.begin());
}

int MetaAssets::GetCharacterIndex(const CharacterType* character) const {
    auto it = std::find(unlockableCharacters.begin(), unlockableCharacters.end(), character);
    return it == unlockableCharacters.end() || !character ? -1 : static_cast<int>(it - unlockableCharacters.begin());
}

std::vector<CharacterType*> MetaAssets::GetUnlockedCharacters() const {
    std::vector<CharacterType*> out;
    for (CharacterType* c : unlockableCharacters)
        if (c && c->IsUnlocked()) out.push_back(c);
    return out;
}

bool MetaAssets::AllCharactersUnlocked() const {
    // An empty list counts as all unlocked, while a null entry makes the result false.
    return std::all_of(unlockableCharacters.begin(), unlockableCharacters.end(),
                       [](CharacterType* c) { return c && c->IsUnlocked(); });
}

bool MetaAssets::AllWeaponsUnlocked() const {
    return std::all_of(weapons.begin(), weapons.end(), [](UnlockableWeapon* w) { return w && w->IsUnlocked(); });
}

CharacterType* MetaAssets::GetTryCharacter(UnlockableType type) const {
    const auto& list = GetUnlockables(type);
    if (list.empty()) {
        engine::Debug::LogErrorFormat("No monster to try: the catalogue category {0} is empty", ToName(type));
        return nullptr;
    }
    // The cast gives null for an entry that is not a CharacterType, so a category ending in a
    // weapon offers nothing.
    auto* last = dynamic_cast<CharacterType*>(list.back());
    return last && !last->IsUnlocked() ? last : nullptr;
}

const RarityData* MetaAssets::GetRarity(const ItemRarity* rarity) const {
    // Written out because FindIn cannot deduce one key type from a table of ItemRarity* and a
    // const ItemRarity* argument.
    for (auto& [r, data] : rarities)
        if (r == rarity) return &data;
    return nullptr;
}

std::vector<MyUnlockableAsset*> MetaAssets::GetUnlockablesByTypeAndRarity(UnlockableType type,
                                                                          const ItemRarity* rarity) const {
    std::vector<MyUnlockableAsset*> out;
    for (MyUnlockableAsset* item : GetUnlockables(type))
        if (item && item->Rarity() == rarity) out.push_back(item);
    return out;
}

std::vector<MyUnlockableAsset*> MetaAssets::GetLockedItems(const ItemFilter& filter) const {
    std::vector<MyUnlockableAsset*> out;
    ForEachUnlockable([&](MyUnlockableAsset* item) {
        // An empty filter accepts every locked entry; testing it first avoids calling an empty
        // std::function, which would throw.
        if (!item->IsUnlocked() && (!filter || filter(item))) out.push_back(item);
    });
    return out;
}

std::vector<MyUnlockableAsset*> MetaAssets::GetLockedItems(UnlockableType category, const ItemRarity* rarity,
                                                           const ItemFilter& filter) const {
    // Matches on the entry's own Type(), not on the table key it is listed under. Capturing the
    // arguments by reference works because the predicate is used up before this call returns.
    return GetLockedItems([&](MyUnlockableAsset* item) {
        return item->Type() == category && item->Rarity() == rarity && (!filter || filter(item));
    });
}

const RandomUnlockData* MetaAssets::GetRandomUnlock(UnlockableType category, const ItemRarity* rarity) const {
    const auto* entries = FindIn(randomUnlocks, category);
    if (!entries) return nullptr;
    for (const RandomUnlockData& e : *entries)
        if (e.rarity == rarity) return &e;
    return nullptr;
}

IntDataAccessor* MetaAssets::GetRandomUnlockCost(UnlockableType category, const ItemRarity* rarity) const {
    const auto* perRarity = FindIn(_unlockRandomCost, category);
    if (!perRarity) return nullptr;
    for (auto& [r, cost] : *perRarity)
        if (r == rarity) return cost.get();
    return nullptr;
}

// With startCost 300, step 300 and useRemoteConfig left true, a rarity whose catalogue label is
// "Common" gives 1000 for both values; with useRemoteConfig false it gives 300. The test reads the
// label in `rarities`, not the asset name, so relabelling a rarity changes its prices. A pair
// without an entry logs an error and counts as 0.
int MetaAssets::RandomUnlockValue(UnlockableType category, const ItemRarity* rarity, bool stepValue) const {
    const RandomUnlockData* entry = GetRandomUnlock(category, rarity);
    if (!entry) {
        engine::Debug::LogErrorFormat("No random-unlock entry for {0} - {1}", ToName(category),
                                      rarity ? rarity->name : std::string("none"));
        return 0;
    }
    const int authored = stepValue ? entry->step : entry->startCost;
    bool knownCategory = static_cast<int>(category) >= 0 && static_cast<int>(category) <= 3;
    if (!entry->useRemoteConfig || !knownCategory) return authored;
    const RarityData* data = GetRarity(rarity);
    return data && data->label == "Common" ? 1000 : authored;
}

int MetaAssets::GetRandomUnlockInitialCost(UnlockableType category, const ItemRarity* rarity) const {
    return RandomUnlockValue(category, rarity, false);
}

int MetaAssets::GetRandomUnlockStep(UnlockableType category, const ItemRarity* rarity) const {
    return RandomUnlockValue(category, rarity, true);
}

// A null rarity leaves the last part empty, as in "Unlock_Random_Cost_Land_".
std::string MetaAssets::RandomUnlockCostKey(UnlockableType category, const ItemRarity* rarity) {
    return fmt::format("Unlock_Random_Cost_{0}_{1}", ToName(category), rarity ? rarity->ToString() : std::string());
}

}  // namespace game
