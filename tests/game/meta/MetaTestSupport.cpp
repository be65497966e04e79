/*
 * Gives the economy tests a settings store in a temporary folder, a simulated process restart on
 * that same store, and a catalogue of characters and weapons built in code. The fixture resets the
 * engine, opens the store and clears the log before a test; Restart repeats the reset but reopens
 * the same file, so saved data survives while live objects do not. The catalogue owns its items
 * and save values and gives the asset and save objects raw pointers to them. Keys are built from a
 * prefix, which keeps the data of separate catalogues apart.
 */
#include "MetaTestSupport.h"

#include "game/foundation/DataProvider.h"
#include "game/persistence/DataBankSaver.h"
#include "game/persistence/SaveData.h"
#include "platform/store/SettingsStore.h"

using namespace game;

namespace meta_testing {

// One counter serves all bases, so numbers are not consecutive per base: "upgrade" may give
// "upgrade1" and the next call with "Cat" gives "Cat2". It is never reset, not even by Restart, so
// names stay distinct for the whole run.
std::string UniqueName(const std::string& base) {
    static int counter = 0;
    return base + std::to_string(++counter);
}

void ForgetBindings() {
    SaveData::OnGameLoad();
    // The saver's state is static and would otherwise carry over between tests. Keys and flag are
    // reset together, so the saver does not count as initialised with an empty key set.
    DataBankSaver<int>::_keysToPersist().clear();
    DataBankSaver<int>::_initialized() = false;
}

void StoreFixture::SetUp() {
    // A fresh process first: its reset clears the world, so the fixture's scene comes after it.
    engine::Engine::Get().ResetProcess();
    EngineFixture::SetUp();
    // The file lies in the fixture's own temporary folder, so no settings are shared between
    // tests.
    engine::SettingsStore::Open(dir.File("settings.db"));
    // Comes last so that log checks in a test do not match lines written during set-up.
    engine::Debug::ClearHistory();
}

void StoreFixture::TearDown() {
    EngineFixture::TearDown();
    // The store closes after the base teardown, so anything saved while objects are torn down
    // still finds it open.
    engine::SettingsStore::Close();
}

// Pointers to components made before this call are dead afterwards, so a test must create its
// objects again. Values the test owns itself, such as those from MakeInt, live on.
void StoreFixture::Restart() {
    engine::Engine::Get().ResetProcess();
    // The reset empties the world, so a new scene has to exist and be active before a test creates
    // objects again.
    scene = engine::World::Get().CreateScene("Test", 1);
    engine::World::Get().SetActiveScene(scene);
    engine::SettingsStore::Close();
    engine::SettingsStore::Open(dir.File("settings.db"));
}

std::unique_ptr<IntScriptableData> MakeInt(const std::string& name, int value) {
    auto v = std::make_unique<IntScriptableData>();
    // Name and start value are set before Enable, so that Enable works with the final ones.
    v->name = name;
    v->m_editorValue = value;
    v->Enable();
    return v;
}

// Builds an item, keeps ownership in items and registers a raw pointer both in the list for its
// unlock type and in the character or weapon list. Keys join prefix, short name and purpose, as in
// "Cat1_L1_Unlocked", while the item's own name stays the bare "L1".
template <class T>
T* TestCatalogue::Add(const std::string& shortName, UnlockableType type, AssetUnlockMode mode, ItemRarity* rarity,
                      bool alwaysUnlocked) {
    auto item = std::make_unique<T>();
    item->name = shortName;
    item->type = type;
    item->unlockMode = mode;
    item->rarity = rarity;
    item->isAlwaysUnlocked = alwaysUnlocked;
    item->progression.dataKey = prefix + "_" + shortName + "_Progression";
    item->isUnlocked.dataKey = prefix + "_" + shortName + "_Unlocked";
    // Items unlocked in another way get no key for watched videos.
    if (mode == AssetUnlockMode::RewardVideo) item->watchedRv.dataKey = prefix + "_" + shortName + "_WatchedRv";
    // Taken before the move below, which leaves item empty.
    T* raw = item.get();
    items.push_back(std::move(item));
    // Finds the list for this type or appends an empty one. The pointer leads into a vector that
    // may reallocate on the next append, so it is used at once and not kept.
    auto* list = [&]() -> std::vector<MyUnlockableAsset*>* {
        for (auto& [t, l] : meta.unlockables)
            if (t == type) return &l;
        meta.unlockables.emplace_back(type, std::vector<MyUnlockableAsset*>{});
        return &meta.unlockables.back().second;
    }();
    list->push_back(raw);
    // Decided at compile time, so the branch not taken need not compile for T. Any T other than
    // CharacterType goes to the weapons.
    if constexpr (std::is_same_v<T, CharacterType>)
        meta.unlockableCharacters.push_back(raw);
    else
        meta.weapons.push_back(raw);
    return raw;
}

// The meta and save objects store addresses of this object's own members, so a catalogue must stay
// where it was built. Moving it would leave those pointers aimed at the old place.
TestCatalogue::TestCatalogue(std::string keyPrefix) : prefix(std::move(keyPrefix)) {
    common.name = prefix + "_Common";
    rare.name = prefix + "_Rare";
    epic.name = prefix + "_Epic";
    onItemUnlocked.name = prefix + "_onItemUnlocked";
    meta.name = prefix + "_MetaAssets";
    meta.onItemUnlocked = &onItemUnlocked;
    meta.rarities = {{&common, {300, engine::Color::White(), "Common"}},
                     {&rare, {600, engine::Color::White(), "Rare"}},
                     {&epic, {1000, engine::Color::White(), "Epic"}}};
    using UT = UnlockableType;
    using AM = AssetUnlockMode;
    // The order of these calls fixes the positions in the lists: among the characters L0 to L3 are
    // 0 to 3, W0 is 4 and S0 is 6, while W0 is 0 in the Water list. Inserting an item shifts those
    // after it.
    Add<CharacterType>("L0", UT::Land, AM::Price, &common, true);
    Add<CharacterType>("L1", UT::Land, AM::Price, &common, false);
    Add<CharacterType>("L2", UT::Land, AM::RewardVideo, &rare, false);
    Add<CharacterType>("L3", UT::Land, AM::RewardVideo, &epic, false);
    Add<CharacterType>("W0", UT::Water, AM::Price, &common, true);
    Add<CharacterType>("W1", UT::Water, AM::Price, &common, false);
    Add<CharacterType>("S0", UT::Sky, AM::Price, &common, true);
    Add<CharacterType>("S1", UT::Sky, AM::Price, &common, false);
    Add<UnlockableWeapon>("Wp0", UT::Weapon, AM::Price, &common, true);
    auto* own = Add<UnlockableWeapon>("Wp1", UT::Weapon, AM::Price, &rare, false);
    // Gives one weapon a price that differs from its rarity's: 750 in place of the 600 listed for
    // Rare.
    own->overrideRarityPrice = true;
    own->price = 750;
    Add<UnlockableWeapon>("Wp2", UT::Weapon, AM::IAP, &epic, false);
    meta.randomUnlocks = {{UT::Land, {{&common, 100, 100, true}, {&rare, 400, 200, true}}},
                          {UT::Water, {{&common, 150, 50, false}}}};

    save.name = prefix + "_PlayerMetaSave";
    save.metaAssets = &meta;
    // Slots and names are paired by position, so a new entry belongs at the same place in both
    // arrays, and the loop bound of 6 must grow with them.
    IntScriptableData** slots[] = {&save.nextUnlockableCharacterIndex, &save.nextUnlockableWeaponIndex,
                                   &save.equippedLandCharacterIndex,   &save.equippedWaterCharacterIndex,
                                   &save.equippedSkyCharacterIndex,    &save.equippedWeaponIndex};
    const char* names[] = {"NextCharacter", "NextWeapon",  "EquippedLand",
                           "EquippedWater", "EquippedSky", "EquippedWeapon"};
    for (int i = 0; i < 6; ++i) {
        // The vector may move its unique_ptrs as it grows, but the integers they own stay put, so
        // the addresses already stored in the slots remain valid.
        saveValues.push_back(MakeInt(prefix + "_" + names[i], 0));
        *slots[i] = saveValues.back().get();
    }
}

// Takes the short name without the prefix. The result is null for an unknown name and also for the
// name of a weapon, because the cast fails.
CharacterType* TestCatalogue::Character(const std::string& shortName) {
    for (auto& i : items)
        if (i->name == shortName) return dynamic_cast<CharacterType*>(i.get());
    return nullptr;
}

// The counterpart for weapons; asking for a character such as "L1" gives null.
UnlockableWeapon* TestCatalogue::Weapon(const std::string& shortName) {
    for (auto& i : items)
        if (i->name == shortName) return dynamic_cast<UnlockableWeapon*>(i.get());
    return nullptr;
}

void TestCatalogue::InitializeAll() {
    meta.Initialize();
    save.Initialize();
}

}  // namespace meta_testing
