/*
 * Checks the catalogue's rules on a small catalogue built in memory, with items addressed by short
 * names and the starters at index 0 of each category. A test usually creates it, calls Initialize
 * to bind the items to their saved values, changes an accessor or unlocks an item, and then reads
 * the outcome from the catalogue, from SaveData or from both. Order matters: values stored
 * beforehand are picked up and repaired by Initialize, and a listener attached after it records
 * just what the test itself causes.
 */
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

using namespace game;
using meta_testing::TestCatalogue;

namespace {
// Records unlock events both as a count and as names in the order raised, so a test can check for
// repeats as well as for sequence.
class Catalogue : public meta_testing::StoreFixture {
protected:
    int unlockEvents = 0;
    std::vector<std::string> unlocked;
    // The callback writes into the fixture, which outlives the catalogue local to the test.
    void Listen(TestCatalogue& c) {
        c.onItemUnlocked.AddOnInvoked(
            engine::Callback<MyUnlockableAsset*>::Lambda(this, 1, [this](MyUnlockableAsset* a) {
                ++unlockEvents;
                unlocked.push_back(a->name);
            }));
    }
};
}  // namespace

TEST_F(Catalogue, StoredStatesAreRepairedAtStart) {
    struct Case {
        bool storedFlag;
        int storedProgression;
        bool unlocked;
        int progression;
    } cases[] = {
        {false, 100, false, 0},  // progression of a locked item never says "unlocked"
        {false, 140, false, 0},
        {true, 40, true, 100},   // an unlocked item always shows a full gauge
        {false, 40, false, 40},  // partial progress is kept
    };
    for (const Case& k : cases) {
        // Every row builds a new catalogue with the same keys, so bindings left by the previous
        // row must be dropped first.
        meta_testing::ForgetBindings();
        TestCatalogue c;
        MyUnlockableAsset* item = c.Character("L1");
        // Both values are written before Initialize, as if left by an earlier session; a stored
        // 140 with a false flag has to come out as 0.
        SaveData::SetBool(item->isUnlocked.dataKey, k.storedFlag);
        SaveData::SetInt(item->progression.dataKey, k.storedProgression);
        c.meta.Initialize();
        EXPECT_EQ(item->IsUnlocked(), k.unlocked) << k.storedFlag << "/" << k.storedProgression;
        EXPECT_EQ(item->GetProgression(), k.progression) << k.storedFlag << "/" << k.storedProgression;
        // Read from the save and not from the item, to show that the repair did not stay in
        // memory.
        EXPECT_EQ(SaveData::GetInt(item->progression.dataKey), k.progression) << "the repair is stored";
    }
}

// Even a starter answers "locked" until Initialize has bound its flag.
TEST_F(Catalogue, AnItemWhoseFlagWasNeverLoadedIsLocked) {
    TestCatalogue c;
    EXPECT_FALSE(c.Character("L0")->IsUnlocked()) << "before Initialize nothing is bound";
    c.meta.Initialize();
    EXPECT_TRUE(c.Character("L0")->IsUnlocked());
}

TEST_F(Catalogue, AlwaysUnlockedItemsAreUnlockedAgainAfterReset) {
    TestCatalogue c;
    c.meta.Initialize();
    Listen(c);
    c.Character("L1")->Unlock();
    // Two videos are one short of the three this item needs, so it stays locked and Reset has just
    // the count to clear.
    c.Character("L2")->WatchedRv().SetValue(2);
    IntDataAccessor* cost = c.meta.GetRandomUnlockCost(UnlockableType::Land, &c.common);
    ASSERT_NE(cost, nullptr);
    cost->SetValue(5000);
    // Unlocking L1 was recorded as well; clearing the list leaves the events raised by Reset
    // alone.
    unlocked.clear();

    c.meta.Reset();
    EXPECT_TRUE(c.Character("L0")->IsUnlocked());
    EXPECT_TRUE(c.Weapon("Wp0")->IsUnlocked());
    EXPECT_FALSE(c.Character("L1")->IsUnlocked());
    EXPECT_EQ(c.Character("L1")->GetProgression(), 0);
    EXPECT_EQ(c.Character("L2")->WatchedRv().Value(), 0);
    EXPECT_EQ(cost->Value(), 1000) << "back to the initial random-unlock cost";
    EXPECT_EQ(unlocked, (std::vector<std::string>{"L0", "W0", "S0", "Wp0"}))
        << "the starter items are unlocked again, in category order, each raising onItemUnlocked";
}

// The unlock follows from the count itself: setting the accessor is enough, and no unlock call is
// made here.
TEST_F(Catalogue, ARewardVideoItemUnlocksAtItsThirdVideoOnce) {
    TestCatalogue c;
    c.meta.Initialize();
    c.meta.Initialize();  // a second start must not subscribe twice
    Listen(c);
    MyUnlockableAsset* item = c.Character("L2");
    ASSERT_EQ(item->RvCountToUnlock(), 3);
    for (int watched = 1; watched <= 2; ++watched) {
        item->WatchedRv().SetValue(watched);
        EXPECT_FALSE(item->IsUnlocked()) << watched;
    }
    item->WatchedRv().SetValue(3);
    EXPECT_TRUE(item->IsUnlocked());
    EXPECT_EQ(item->GetProgression(), 100);
    EXPECT_TRUE(engine::Debug::HistoryContains("Unlock L2", engine::LogType::Log));
    // A count past the threshold is still saved but must not raise the event again.
    item->WatchedRv().SetValue(4);
    EXPECT_EQ(unlockEvents, 1);
    EXPECT_EQ(SaveData::GetInt(item->watchedRv.dataKey), 4) << "the watched count is stored";
}

// The price of a random unlock lives in an accessor found by category and rarity, so it is saved
// and grows with every unlock.
TEST_F(Catalogue, RandomUnlockPricesFollowTheRemoteConfigRule) {
    TestCatalogue c;
    c.meta.Initialize();
    struct Case {
        UnlockableType category;
        ItemRarity* rarity;
        int start, step;
    } cases[] = {
        {UnlockableType::Land, &c.common, 1000, 1000},  // "Common" with remote config: 1000 and 1000
        {UnlockableType::Land, &c.rare, 400, 200},      // other labels keep the authored values
        {UnlockableType::Water, &c.common, 150, 50},    // without remote config the authored values
    };
    for (const Case& k : cases) {
        // The key is spelt out by hand because saved prices are found under it; a change of format
        // would lose the prices players already have.
        std::string key =
            "Unlock_Random_Cost_" + std::string(ToName(k.category)) + "_" + k.rarity->name + " (ItemRarity)";
        EXPECT_EQ(MetaAssets::RandomUnlockCostKey(k.category, k.rarity), key);
        IntDataAccessor* cost = c.meta.GetRandomUnlockCost(k.category, k.rarity);
        ASSERT_NE(cost, nullptr) << key;
        EXPECT_EQ(cost->dataKey, key);
        EXPECT_EQ(cost->Value(), k.start) << key;
        EXPECT_EQ(c.meta.GetRandomUnlockStep(k.category, k.rarity), k.step) << key;
        // What the roulette does after each unlock.
        for (int n = 1; n <= 2; ++n) {
            // For Land with the rare rarity the stored price goes 400, 600, 800; for Water with
            // the common one 150, 200, 250.
            cost->SetValue(cost->Value() + c.meta.GetRandomUnlockStep(k.category, k.rarity));
            EXPECT_EQ(SaveData::GetInt(key), k.start + n * k.step) << key;
        }
    }
    EXPECT_EQ(c.meta.GetRandomUnlockCost(UnlockableType::Sky, &c.common), nullptr) << "no table entry, no price";
}

// The locked lists are filtered by current state, while GetUnlockablesByTypeAndRarity ignores it.
TEST_F(Catalogue, LockedItemPoolsEmptyAsTheirItemsUnlock) {
    TestCatalogue c;
    c.meta.Initialize();
    auto names = [](const std::vector<MyUnlockableAsset*>& list) {
        std::vector<std::string> out;
        for (auto* i : list) out.push_back(i->name);
        return out;
    };
    // Category order, with the four starters left out because Initialize has unlocked them.
    EXPECT_EQ(names(c.meta.GetLockedItems()), (std::vector<std::string>{"L1", "L2", "L3", "W1", "S1", "Wp1", "Wp2"}));
    EXPECT_EQ(names(c.meta.GetLockedItems(UnlockableType::Land, &c.common)), (std::vector<std::string>{"L1"}));
    EXPECT_EQ(names(c.meta.GetLockedItems([](MyUnlockableAsset* i) { return i->CanUnlockByRewardVideo(); })),
              (std::vector<std::string>{"L2", "L3"}));
    c.Character("L1")->Unlock();
    // L1 was the last locked common item of Land, so the pool is now empty, yet the unfiltered
    // list still has both L0 and L1.
    EXPECT_TRUE(c.meta.GetLockedItems(UnlockableType::Land, &c.common).empty());
    EXPECT_EQ(names(c.meta.GetUnlockablesByTypeAndRarity(UnlockableType::Land, &c.common)),
              (std::vector<std::string>{"L0", "L1"}));
    // A category value without a list gives an empty result and no failure.
    EXPECT_TRUE(c.meta.GetUnlockablesByTypeAndRarity(static_cast<UnlockableType>(7), &c.common).empty());
}

TEST_F(Catalogue, QueriesAnswerFromTheCategoryLists) {
    TestCatalogue c;
    c.meta.Initialize();
    // GetIndex counts within the item's own category. GetCharacterIndex counts through all
    // monsters: L0 to L3 take 0 to 3 and W0 takes 4, so W1 is at 5.
    EXPECT_EQ(c.meta.GetIndex(c.Character("W1")), 1);
    EXPECT_EQ(c.meta.GetIndex(c.Weapon("Wp2")), 2);
    EXPECT_EQ(c.meta.GetWeaponIndex(c.Weapon("Wp1")), 1);
    EXPECT_EQ(c.meta.GetCharacterIndex(c.Character("W1")), 5) << "the index in the whole monster list";
    EXPECT_EQ(c.meta.GetCharacterIndex(nullptr), -1);
    // The try offer for Land is L3, and once that is unlocked no other locked monster takes its
    // place.
    EXPECT_EQ(c.meta.GetTryCharacter(UnlockableType::Land), c.Character("L3"));
    EXPECT_EQ(c.meta.GetTryCharacter(UnlockableType::Weapon), nullptr) << "a weapon is never offered for a try";
    c.Character("L3")->Unlock();
    EXPECT_EQ(c.meta.GetTryCharacter(UnlockableType::Land), nullptr) << "an unlocked monster is no try";
    EXPECT_EQ(c.Character("L1")->Price(), 300) << "the rarity's price";
    EXPECT_EQ(c.Weapon("Wp1")->Price(), 750) << "its own price";
    // The starters L0, W0 and S0 plus the L3 unlocked above.
    EXPECT_EQ(c.meta.GetUnlockedCharacters().size(), 4u);
    EXPECT_EQ(c.meta.GetMoreGemsStartValue(), 250);
    // The flag chooses between two start values: 250 with the remote parameter and 100 without it.
    c.meta.getMoreGemsRemoteParameter = false;
    EXPECT_EQ(c.meta.GetMoreGemsStartValue(), 100);
}

TEST_F(Catalogue, UnlockAllRaisesOnlyForLockedItems) {
    TestCatalogue c;
    c.meta.Initialize();
    Listen(c);
    EXPECT_FALSE(c.meta.AllCharactersUnlocked());
    c.meta.UnlockAll();
    EXPECT_TRUE(c.meta.AllCharactersUnlocked());
    EXPECT_TRUE(c.meta.AllWeaponsUnlocked());
    // Seven items were locked: L1, L2, L3, W1, S1, Wp1 and Wp2. The four starters were already
    // open and raise nothing.
    EXPECT_EQ(unlockEvents, 7);
}
