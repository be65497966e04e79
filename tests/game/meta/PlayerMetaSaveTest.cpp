/*
 * Checks how the player's stored choices, the equipped monsters and weapon and the next item
 * offered for unlocking, are loaded at a start, repaired when they no longer fit, and moved on.
 * The tests build a TestCatalogue over the fixture's store: what is written before InitializeAll
 * plays the part of an earlier save, and what is changed after it plays the running game. The
 * choices are kept as indexes into the catalogue's lists, so the expectations look at the number,
 * at the item it leads to, or at both.
 */
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/persistence/SaveData.h"

using namespace game;
using meta_testing::TestCatalogue;

namespace {
class MetaSave : public meta_testing::StoreFixture {
protected:
    // Unlocks every monster except the named ones (stored before the start, as a save would be).
    static void StoreAllUnlockedExcept(TestCatalogue& c, std::initializer_list<const char*> locked) {
        for (CharacterType* ch : c.meta.unlockableCharacters) {
            bool keep = std::find_if(locked.begin(), locked.end(), [&](const char* n) { return ch->name == n; }) !=
                        locked.end();
            // `keep` means the monster stays locked, so the stored flag is its negation. The write
            // goes to the store under the monster's key and not to the object, so it has to come
            // before InitializeAll to count.
            SaveData::SetBool(ch->isUnlocked.dataKey, !keep);
        }
    }
};
}  // namespace

TEST_F(MetaSave, AFirstStartEquipsTheStartersAndTargetsTheFirstLockedMonster) {
    TestCatalogue c;
    c.InitializeAll();
    EXPECT_EQ(PlayerMetaSave::Instance(), &c.save);
    EXPECT_EQ(c.save.EquippedLandCharacter(), c.Character("L0"));
    EXPECT_EQ(c.save.EquippedWaterCharacter(), c.Character("W0"));
    EXPECT_EQ(c.save.EquippedSkyCharacter(), c.Character("S0"));
    EXPECT_EQ(c.save.equippedWeaponIndex->Value(), 0) << "the stored -1 is repaired to the first unlocked weapon";
    EXPECT_EQ(c.save.EquippedWeapon(), c.Weapon("Wp0"));
    // The search passes over unlocked monsters, so it settles on index 1, where L1 stands, and not
    // on 0.
    EXPECT_EQ(c.save.NextUnlockableCharacterIndex()->Value(), 1);
    EXPECT_EQ(c.save.NextUnlockableCharacter(), c.Character("L1"));
    EXPECT_EQ(c.save.NextUnlockableWeapon(), c.Weapon("Wp1"));
}

TEST_F(MetaSave, DecliningTheLastLockedMonsterOffersTheFirstOneFromTheStart) {
    TestCatalogue c;
    StoreAllUnlockedExcept(c, {"L1", "S1"});
    c.InitializeAll();
    EXPECT_EQ(c.save.NextUnlockableCharacter(), c.Character("L1"));
    c.save.GoToNextUnlockableCharacter();  // declined
    EXPECT_EQ(c.save.NextUnlockableCharacter(), c.Character("S1"));
    c.save.GoToNextUnlockableCharacter();  // declined the last one: the index reaches the end and restarts
    // The restart begins at the front of the list and runs forward again to the first locked
    // monster, which is L1 at index 1.
    EXPECT_EQ(c.save.NextUnlockableCharacterIndex()->Value(), 1);
    EXPECT_EQ(c.save.NextUnlockableCharacter(), c.Character("L1"));
}

TEST_F(MetaSave, ASearchPastTheEndYieldsNoneOnceThenStartsAgain) {
    TestCatalogue c;
    StoreAllUnlockedExcept(c, {"L1"});
    c.InitializeAll();
    c.save.nextUnlockableCharacterIndex->SetValue(3);  // behind the only locked monster
    const int count = static_cast<int>(c.meta.unlockableCharacters.size());
    EXPECT_EQ(c.save.NextUnlockableCharacter(), nullptr) << "no wrap within one search";
    // The failed search leaves the index at the list's size, and the next call takes that as the
    // cue to begin at the front. The search itself moves the index, so the order of these calls
    // matters.
    EXPECT_EQ(c.save.NextUnlockableCharacterIndex()->Value(), count);
    EXPECT_EQ(c.save.NextUnlockableCharacter(), c.Character("L1"));
    c.Character("L1")->Unlock();
    EXPECT_EQ(c.save.NextUnlockableCharacter(), nullptr) << "everything unlocked";
}

TEST_F(MetaSave, EquippedIndexesPointingAtLockedItemsAreRepaired) {
    struct Case {
        const char* what;
        int storedLand, storedWeapon;
        bool unlockL0AndWp0;
        // The indexes expected after the start. A stored index stands if it is inside the list and
        // its item is unlocked, as 3 and 1 are in the last case; otherwise it becomes 0 here.
        int land, weapon;
    } cases[] = {
        {"locked land monster and IAP weapon", 1, 2, true, 0, 0},
        {"past the end", 9, 7, true, 0, 0},
        {"negative", -4, -1, true, 0, 0},
        {"an unlocked choice stays", 3, 1, true, 3, 1},
    };
    for (const Case& k : cases) {
        // All cases run inside one test, so the bindings made for the previous catalogue are
        // dropped before the next one is built.
        meta_testing::ForgetBindings();
        TestCatalogue c;
        SaveData::SetInt(c.save.equippedLandCharacterIndex->name, k.storedLand);
        SaveData::SetInt(c.save.equippedWeaponIndex->name, k.storedWeapon);
        // L3 and Wp1 are unlocked just for the case that expects them to stay equipped.
        if (k.land == 3) SaveData::SetBool(c.Character("L3")->isUnlocked.dataKey, true);
        if (k.weapon == 1) SaveData::SetBool(c.Weapon("Wp1")->isUnlocked.dataKey, true);
        c.InitializeAll();
        EXPECT_EQ(c.save.equippedLandCharacterIndex->Value(), k.land) << k.what;
        EXPECT_EQ(c.save.equippedWeaponIndex->Value(), k.weapon) << k.what;
        // The repaired index must also be written back, or the store would still hold the bad one.
        EXPECT_EQ(SaveData::GetInt(c.save.equippedLandCharacterIndex->name), k.land) << k.what << ": stored";
    }
}

TEST_F(MetaSave, AfterAResetOfUnlocksTheEquippedMonsterMovesToTheFirstUnlockedOne) {
    TestCatalogue c;
    c.InitializeAll();
    c.Character("L2")->Unlock();
    c.save.equippedLandCharacterIndex->SetValue(2);
    c.meta.Reset();
    // The reset locks L2 again while index 2 still points at it; this call moves the index back to
    // L0.
    c.save.CheckEquipment();
    EXPECT_EQ(c.save.EquippedLandCharacter(), c.Character("L0"));
    // With nothing unlocked in a list the default applies.
    std::vector<MyUnlockableAsset*> lockedOnly = {c.Character("L1"), c.Character("L2")};
    // The last argument is the fallback index. It is used even though the item at 0 in this list,
    // L1, is locked too.
    c.save.CheckEquipIndex(lockedOnly, c.save.equippedSkyCharacterIndex, 0);
    EXPECT_EQ(c.save.equippedSkyCharacterIndex->Value(), 0);
}

TEST_F(MetaSave, EquippingNoWeaponStoresMinusOneAndTheNextStartRepairsIt) {
    TestCatalogue c;
    c.InitializeAll();
    c.save.SetEquippedWeapon(c.Weapon("Wp0"));
    EXPECT_EQ(c.save.equippedWeaponIndex->Value(), 0);
    c.save.SetEquippedWeapon(nullptr);
    EXPECT_EQ(SaveData::GetInt(c.save.equippedWeaponIndex->name), -1);
    EXPECT_EQ(c.save.EquippedWeapon(), nullptr);
    c.save.equippedWeaponIndex->SetValue(3);
    EXPECT_EQ(c.save.EquippedWeapon(), nullptr) << "past the end reads as none";
    // Puts back the stored form of "no weapon", so that Initialize meets what a start would load.
    c.save.equippedWeaponIndex->SetValue(-1);
    c.save.Initialize();
    EXPECT_EQ(c.save.EquippedWeapon(), c.Weapon("Wp0"));
}

TEST_F(MetaSave, ResetSetsEveryIndexToZeroAndRepairs) {
    TestCatalogue c;
    c.InitializeAll();
    c.Character("L1")->Unlock();
    c.save.GoToNextUnlockableCharacter();
    c.save.GoToNextUnlockableWeapon();
    // The catalogue is reset first, so L1 is locked again when the save goes back to index 0 and
    // searches forward; that is why the index ends on 1.
    c.meta.Reset();
    c.save.Reset();
    EXPECT_EQ(c.save.NextUnlockableCharacterIndex()->Value(), 1);
    EXPECT_EQ(c.save.NextUnlockableWeaponIndex()->Value(), 1);
    EXPECT_EQ(c.save.equippedWeaponIndex->Value(), 0);
}
