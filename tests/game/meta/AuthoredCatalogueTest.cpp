/*
 * Checks the data in the game's asset folder itself, without building a catalogue by hand. The
 * asset types are registered and the folder is loaded once for the suite, and each test then finds
 * the same catalogue and player save in the registry. Some tests read the authored entries as they
 * stand; those that ask about unlocked states, equipped items or prices call Initialize first.
 * Because the asset objects outlive a single test, changes made to them can reach the next one,
 * which is why the upgrade test returns its step to 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MetaTestSupport.h"
#include "game/foundation/DataBankAssets.h"
#include "game/meta/IdleUpgradesRemoteConfigBootAction.h"
#include "game/meta/MetaAssetTypes.h"
#include "game/persistence/UAParams.h"

using namespace game;

namespace {
engine::AssetRegistry& GameAssets() { return engine::AssetRegistry::Get(); }

// The registry holds the assets and the fixture keeps plain pointers to them, which must not be
// used after TearDownTestSuite has cleared the registry.
class AuthoredCatalogue : public meta_testing::StoreFixture {
public:
    // The game's real assets folder, loaded once for these tests and dropped after them: the
    // tests that run later in the same program (the whole binary run at once) must not see the
    // shipped settings, such as the remote config's automatic base currency.
    static void SetUpTestSuite() {
        // The three groups of types are registered before the folder is loaded, so that the loader
        // knows the types it meets.
        RegisterDataBankAssetTypes();
        RegisterPersistenceAssetTypes();
        RegisterMetaAssetTypes();
        GameAssets().LoadDirectory(engine::AssetRegistry::DefaultRoot());
    }
    static void TearDownTestSuite() { GameAssets().Clear(); }

protected:
    void SetUp() override {
        StoreFixture::SetUp();
        meta = GameAssets().Find<MetaAssets>("MetaAssets");
        save = GameAssets().Find<PlayerMetaSave>("PlayerMetaSave");
    }
    MetaAssets* meta = nullptr;
    PlayerMetaSave* save = nullptr;
};

// Names that the roulette must not offer, checked against its pages in
// WeaponsRaritiesAndCategoriesAreComplete.
bool IsExcludedFromRoulette(const std::string& name) { return name == "Goku" || name == "Jaws" || name == "Cerberus"; }
}  // namespace

TEST_F(AuthoredCatalogue, EveryEconomyAssetLoads) {
    // ValidateAll reports on the whole registry; messages that do not contain "meta/" belong to
    // other data and do not fail this test.
    for (const std::string& error : GameAssets().ValidateAll())
        EXPECT_EQ(error.find("meta/"), std::string::npos) << error;
    // These six must exist with the type IncrementalDataInt, as a failed typed Find would throw.
    // The names in the next list are checked for presence alone, whatever their type.
    for (const char* name : {"playerHp", "playerDamage", "offlineGems", "enemyHp", "enemyDamage", "baseCurrency"})
        EXPECT_NO_THROW(GameAssets().Find<IncrementalDataInt>(name)) << name;
    for (const char* name :
         {"Total Money", "GiveMoneySendDuration", "OfflineGemsToGive", "OfflineGemsTaken", "OnItemUnlocked"})
        EXPECT_TRUE(GameAssets().Contains(name)) << name;
    EXPECT_EQ(save->metaAssets, meta);
}

// Keeps one map per value type, from key to its first owner. An int and a bool may share a key,
// but two ints or two bools may not.
TEST_F(AuthoredCatalogue, AccessorKeysAreUniquePerValueType) {
    std::map<std::string, std::string> ints, bools;
    // Data-bank value assets are keyed by their names, so accessors must not reuse those either.
    for (const std::string& n : GameAssets().DeclaredNamesOfType("IntScriptableData")) ints[n] = "value asset";
    for (const std::string& n : GameAssets().DeclaredNamesOfType("BoolScriptableData")) bools[n] = "value asset";
    // emplace never overwrites: for a key already taken, fresh is false and the iterator points at
    // the earlier entry, so the message can name both owners.
    auto claim = [](std::map<std::string, std::string>& keys, const std::string& key, const std::string& owner) {
        EXPECT_FALSE(key.empty()) << owner;
        auto [it, fresh] = keys.emplace(key, owner);
        EXPECT_TRUE(fresh) << "key '" << key << "' of " << owner << " is also used by " << it->second;
    };
    for (auto& [category, items] : meta->unlockables)
        for (MyUnlockableAsset* item : items) {
            claim(ints, item->progression.dataKey, item->name);
            claim(bools, item->isUnlocked.dataKey, item->name);
            // The watched-video key counts only for items that can be unlocked by video; for the
            // others it is not checked.
            if (item->CanUnlockByRewardVideo()) claim(ints, item->watchedRv.dataKey, item->name);
        }
    for (auto& [category, entries] : meta->randomUnlocks)
        for (const RandomUnlockData& e : entries)
            claim(ints, MetaAssets::RandomUnlockCostKey(category, e.rarity), "random unlock");
}

// Walks the three monster categories and checks that an item's category agrees with its
// environment, its walking on water and the names of its template and icon.
TEST_F(AuthoredCatalogue, MonstersAreGroupedByEnvironment) {
    std::vector<CharacterType*> inCategories;
    std::set<std::string> names;
    // The order of this list matters: the monsters are collected in it and then compared, element
    // by element, with the catalogue's full monster list.
    for (UnlockableType category : {UnlockableType::Land, UnlockableType::Water, UnlockableType::Sky}) {
        const auto& list = meta->GetUnlockables(category);
        // At least three items are required here, which also ensures that front() and back() below
        // have something to return.
        ASSERT_GE(list.size(), 3u) << ToName(category);
        for (MyUnlockableAsset* item : list) {
            // The lists hold base pointers, so a weapon placed in a monster category by mistake
            // gives null and stops the test.
            auto* monster = dynamic_cast<CharacterType*>(item);
            ASSERT_NE(monster, nullptr) << item->name;
            inCategories.push_back(monster);
            names.insert(monster->name);
            EXPECT_EQ(monster->Type(), category) << monster->name;
            EXPECT_EQ(CategoryOf(monster->GetEnvironmentType()), category) << monster->name;
            EXPECT_EQ(monster->WalkOnWater(), category == UnlockableType::Water) << monster->name;
            // Template and icon names are derived from the asset name: "Zilla" needs
            // "Monster_Zilla" and "Icon_Zilla".
            EXPECT_EQ(monster->SkinTemplateName(), "Monster_" + monster->name);
            EXPECT_EQ(monster->Icon(), "Icon_" + monster->name);
            EXPECT_FALSE(monster->Name().empty());
        }
        // Position carries meaning in a category: the first item is the starter and must always be
        // unlocked, and the last is the super monster, locked by default and Epic.
        EXPECT_TRUE(list.front()->IsAlwaysUnlocked()) << "the starter of " << ToName(category);
        EXPECT_FALSE(list.back()->IsAlwaysUnlocked()) << "the super monster of " << ToName(category);
        EXPECT_EQ(list.back()->Rarity()->name, "Epic") << "the super monster of " << ToName(category);
    }
    EXPECT_EQ(inCategories, meta->unlockableCharacters) << "the monster list is the three environments in order";
    for (const char* required : {"Zilla", "Jaws", "Goku", "Cerberus"}) EXPECT_TRUE(names.count(required)) << required;
    EXPECT_EQ(meta->GetUnlockables(UnlockableType::Land).front()->name, "Zilla");
    EXPECT_EQ(meta->GetUnlockables(UnlockableType::Water).back()->name, "Jaws");
}

TEST_F(AuthoredCatalogue, WeaponsRaritiesAndCategoriesAreComplete) {
    const auto& weapons = meta->GetUnlockables(UnlockableType::Weapon);
    ASSERT_GE(weapons.size(), 5u);
    EXPECT_TRUE(weapons.front()->IsAlwaysUnlocked());
    // The weapon list holds pointers to the derived type, so it is copied into a vector of base
    // pointers to compare contents and order with the category.
    EXPECT_EQ(std::vector<MyUnlockableAsset*>(meta->weapons.begin(), meta->weapons.end()), weapons);
    for (UnlockableWeapon* w : meta->weapons) EXPECT_EQ(w->WeaponTemplateName(), "Weapon_" + w->name);

    std::vector<std::string> labels;
    for (auto& [rarity, data] : meta->rarities) labels.push_back(data.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Common", "Rare", "Epic"}));
    // A set drops duplicates, so two tabs with the same order would leave fewer than four entries
    // at the end.
    std::set<int> orders;
    for (UnlockableType category :
         {UnlockableType::Land, UnlockableType::Water, UnlockableType::Sky, UnlockableType::Weapon}) {
        // The category table is a sequence of pairs, so an entry is found by searching; the
        // iterator is checked before it is read.
        auto it = std::find_if(meta->unlockableTypes.begin(), meta->unlockableTypes.end(),
                               [&](auto& entry) { return entry.first == category; });
        ASSERT_NE(it, meta->unlockableTypes.end()) << ToName(category);
        EXPECT_FALSE(it->second.label.empty());
        orders.insert(it->second.order);
        for (MyUnlockableAsset* item : meta->GetUnlockables(category)) {
            EXPECT_NE(meta->GetRarity(item->Rarity()), nullptr) << item->name;
            // Every page the roulette can run on has a price and never offers only excluded names.
            bool roulettePage = it->second.isUnlockedRandomly && item->Rarity()->name != "Epic";
            // Epic items and categories without random unlocking are skipped. Of the rest, every
            // single item needs a random-unlock entry for its rarity and a name that is not
            // excluded.
            if (!roulettePage) continue;
            EXPECT_NE(meta->GetRandomUnlock(category, item->Rarity()), nullptr) << item->name;
            EXPECT_FALSE(IsExcludedFromRoulette(item->name)) << item->name;
        }
    }
    EXPECT_EQ(orders.size(), 4u) << "each tab has its own place";
}

// Sorts every item into the panel number its state leads to and expects the authored data to reach
// all of them but 2.
TEST_F(AuthoredCatalogue, EveryGalleryPanelStateCanOccur) {
    // Needed before IsUnlocked is asked, since the stored flags are bound here and an unbound item
    // counts as locked.
    meta->Initialize();
    std::set<int> panels;
    bool rvCountsInRange = true;
    for (auto& [category, items] : meta->unlockables) {
        // A category missing from the table would count as randomly unlocked.
        bool random = true;
        for (auto& [t, data] : meta->unlockableTypes)
            if (t == category) random = data.isUnlockedRandomly;
        for (MyUnlockableAsset* item : items) {
            // The order of the tests matters: an unlocked item gives 1 whatever its unlock mode. A
            // locked item that needs neither video nor purchase gives 0 in a randomly unlocked
            // category and 4 in another.
            if (item->IsUnlocked())
                panels.insert(1);
            else if (item->UnlockMode() == AssetUnlockMode::RewardVideo)
                panels.insert(3);
            else if (item->UnlockMode() == AssetUnlockMode::IAP)
                panels.insert(5);
            else
                panels.insert(random ? 0 : 4);
            if (item->CanUnlockByRewardVideo() && (item->RvCountToUnlock() < 2 || item->RvCountToUnlock() > 4))
                rvCountsInRange = false;
        }
    }
    EXPECT_EQ(panels, (std::set<int>{0, 1, 3, 4, 5})) << "2 is the selected unlocked item, always present";
    EXPECT_TRUE(rvCountsInRange) << "video unlocks take 2 to 4 videos";
    int iap = 0;
    // The comparison adds 1 for a purchase item and 0 for any other, so the sum counts them.
    for (MyUnlockableAsset* item : meta->GetLockedItems()) iap += item->UnlockMode() == AssetUnlockMode::IAP;
    EXPECT_EQ(iap, 1);
}

TEST_F(AuthoredCatalogue, AFreshSaveStartsOnTheStarters) {
    // The catalogue comes before the save, because the save refers to it through metaAssets and
    // the lock states must be bound first.
    meta->Initialize();
    save->Initialize();
    EXPECT_EQ(save->EquippedLandCharacter()->name, "Zilla");
    EXPECT_NE(save->EquippedWaterCharacter(), nullptr);
    EXPECT_NE(save->EquippedSkyCharacter(), nullptr);
    EXPECT_EQ(save->EquippedWeapon(), meta->weapons.front());
    ASSERT_NE(save->NextUnlockableCharacter(), nullptr);
    EXPECT_FALSE(save->NextUnlockableCharacter()->IsUnlocked());
    for (UnlockableType category : {UnlockableType::Land, UnlockableType::Water, UnlockableType::Sky})
        EXPECT_NE(meta->GetTryCharacter(category), nullptr) << ToName(category) << " offers its super monster";
    // The price is looked up by category and rarity together, here for the Common monsters of
    // Land.
    IntDataAccessor* cost = meta->GetRandomUnlockCost(UnlockableType::Land, GameAssets().Find<ItemRarity>("Common"));
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->Value(), 1000);
}

// Fills the boot action's fields by hand and calls Apply directly, so no frame has to run before
// the curves are read.
TEST_F(AuthoredCatalogue, TheBootStepGivesTheAuthoredUpgradesTheirCurves) {
    auto* action = engine::GameObject::Create("boot")->AddComponent<IdleUpgradesRemoteConfigBootAction>();
    auto& reg = GameAssets();
    action->playerHp = reg.Find<IncrementalDataInt>("playerHp");
    action->playerDamage = reg.Find<IncrementalDataInt>("playerDamage");
    action->offlineGems = reg.Find<IncrementalDataInt>("offlineGems");
    action->enemyHp = reg.Find<IncrementalDataInt>("enemyHp");
    action->enemyDamage = reg.Find<IncrementalDataInt>("enemyDamage");
    action->baseCurrency = reg.Find<IncrementalDataInt>("baseCurrency");
    action->Apply();
    meta->Initialize();
    IncrementalDataInt* hp = action->playerHp;
    // The values match 5% compound growth from 100 with an extra factor of 1.25 at step 4 and
    // again at step 9, rounded: step 3 is 115.76, so 116, and step 4 is 121.55 * 1.25 = 151.94, so
    // 152. The prices match 10% growth from 20: 24.2 gives 24 and 26.62 gives 27.
    const int values[] = {100, 105, 110, 116, 152, 160, 168, 176, 185, 242, 255};
    const int prices[] = {20, 22, 24, 27, 29, 32};
    for (int step = 0; step <= 10; ++step) {
        hp->SetCurrentStep(step);
        EXPECT_EQ(hp->Value(), values[step]) << step;
        // Prices are listed for the first six steps only, while the values run to step 10.
        if (step < 6) {
            EXPECT_EQ(hp->Price(), prices[step]) << step;
        }
    }
    // Six upgrades get a curve, but just these three are offered, in this order; the enemy values
    // and the base currency are not.
    std::vector<std::string> offered;
    for (IncrementalDataBase* u : meta->IdleUpgrades()->IncrementalValues()) offered.push_back(u->name);
    EXPECT_EQ(offered, (std::vector<std::string>{"playerHp", "playerDamage", "offlineGems"}));
    for (IncrementalDataBase* u : meta->IdleUpgrades()->IncrementalValues()) {
        EXPECT_FALSE(u->DisplayName().empty()) << u->name;
        EXPECT_NE(u->GetFormattedValue().find(std::to_string(dynamic_cast<IncrementalDataInt*>(u)->Value())),
                  std::string::npos);
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with "+".
        EXPECT_EQ(u->GetFormattedNextIncrease().rfind("+", 0), 0u) << u->name;
        EXPECT_NE(u->currentLevel, nullptr) << u->name << " needs the level for its availability";
    }
    // The asset is shared by the suite, so the step is put back for whichever test reads it next.
    hp->SetCurrentStep(0);
}
