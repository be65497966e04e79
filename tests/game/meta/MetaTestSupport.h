#pragma once
// Shared fixtures of the economy tests: a fresh settings store per test, a "new process" on
// the same store, and a small catalogue made in code whose data-bank keys are unique to it.
#include <memory>
#include <string>
#include <vector>

#include "game/meta/IncrementalDataInt.h"
#include "game/meta/IncrementalParams.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace meta_testing {

// Data-bank values and subscribers live for the process; every test names its own.
std::string UniqueName(const std::string& base);

// Bindings are remembered by address, and objects of a later test may reuse the addresses of
// an earlier one's: each test (and each catalogue made in a loop) starts with none.
void ForgetBindings();

class StoreFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // What a new process on the same data folder sees: the store read back from disk, an
    // empty data bank and no bindings yet.
    void Restart();
    testing_support::TempDir dir;
};

// An integer data-bank value made in code.
std::unique_ptr<game::IntScriptableData> MakeInt(const std::string& name, int value = 0);

// Land:   L0 Common Price always-unlocked, L1 Common Price, L2 Rare RewardVideo (3), L3 Epic RewardVideo
// Water:  W0 Common Price always-unlocked, W1 Common Price
// Sky:    S0 Common Price always-unlocked, S1 Common Price
// Weapon: Wp0 Common Price always-unlocked, Wp1 Rare Price (own price 750), Wp2 Epic IAP
// Random unlocks: Land Common (100/100, remote config), Land Rare (400/200, remote config),
// Water Common (150/50, no remote config). Two catalogues with the same prefix use the same keys.
struct TestCatalogue {
    explicit TestCatalogue(std::string keyPrefix = UniqueName("Cat"));

    game::CharacterType* Character(const std::string& shortName);
    game::UnlockableWeapon* Weapon(const std::string& shortName);
    // Initialises the catalogue and then the meta save, as the game does at start.
    void InitializeAll();

    std::string prefix;
    game::ItemRarity common, rare, epic;
    std::vector<std::unique_ptr<game::MyUnlockableAsset>> items;
    game::UnlockableEvent onItemUnlocked;
    game::MetaAssets meta;
    std::vector<std::unique_ptr<game::IntScriptableData>> saveValues;
    game::PlayerMetaSave save;

private:
    template <class T>
    T* Add(const std::string& shortName, game::UnlockableType type, game::AssetUnlockMode mode,
           game::ItemRarity* rarity, bool alwaysUnlocked);
};

}  // namespace meta_testing
