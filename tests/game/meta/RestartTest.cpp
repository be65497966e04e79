/*
 * Runs the game's economy twice over one store to check that money, unlocks, costs, equipped
 * items, upgrade steps and the close time are found again after the game was closed. The first
 * Session is changed and goes out of scope, Restart takes the place of a new process, and a second
 * Session loads what was stored. Both sessions are given the same prefix, because the names built
 * from it are what ties the second run's data to the first's.
 */
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/OfflineManager.h"
#include "game/meta/WallClock.h"
#include "platform/loop/Application.h"

using namespace game;
using meta_testing::MakeInt;
using meta_testing::TestCatalogue;
using meta_testing::UniqueName;

namespace {
// One run of the game's economy over the shared store: the catalogue with an idle upgrade,
// the meta save, the currency manager and the offline manager, made as a start makes them.
struct Session {
    explicit Session(const std::string& prefix) : catalogue(prefix) {
        money = MakeInt(prefix + "_Money");
        step = MakeInt(prefix + "_HpStep");
        hpValue = MakeInt(prefix + "_Hp");
        hp.name = prefix + "_playerHp";
        hp.currentStep = step.get();
        hp.value = hpValue.get();
        hp.baseValue = 100;
        hp.isStepCustom = true;
        hp.CustomValueStrategy = std::make_unique<MyIdleUpgradeIntValueStrategy>();
        // The upgrade is filled in and hung into the catalogue before InitializeAll, so it takes
        // part in the start.
        upgrades.incrementalValues = {&hp};
        catalogue.meta.idleUpgrades = &upgrades;
        catalogue.InitializeAll();
        currency = engine::GameObject::Create("currency")->AddComponent<CurrencyManager>();
        // The manager gets its money asset before the first Step of the test runs.
        currency->currency = money.get();
        offline = engine::GameObject::Create("offline")->AddComponent<OfflineManager>();
    }
    TestCatalogue catalogue;
    std::unique_ptr<IntScriptableData> money, step, hpValue;
    // Holds plain pointers to step and hpValue. They are declared above it, so they are destroyed
    // after it.
    IncrementalDataInt hp;
    IncrementalParams upgrades;
    CurrencyManager* currency = nullptr;
    OfflineManager* offline = nullptr;
};

class Restarts : public meta_testing::StoreFixture {
protected:
    void TearDown() override {
        // The clock source is static and would stay in place for later tests; it also refers to a
        // local of the test body.
        WallClock::SetSource({});
        StoreFixture::TearDown();
    }
};
}  // namespace

TEST_F(Restarts, EveryEconomyValueSurvivesARestartOfTheProcess) {
    const std::string prefix = UniqueName("Run");
    const std::int64_t closedAt = 638448048000000000;
    WallClock::SetSource([&] { return closedAt; });
    {
        // The inner block ends the first session before the restart, so the second one can't lean
        // on its objects.
        Session first(prefix);
        Step();
        first.currency->GiveMoney(1234, 0.f);
        first.catalogue.Character("L1")->Unlock();
        // Two videos are one short of the three that unlock L2.
        first.catalogue.Character("L2")->WatchedRv().SetValue(2);
        IntDataAccessor* cost = first.catalogue.meta.GetRandomUnlockCost(UnlockableType::Land, &first.catalogue.common);
        // Raises the cost by one step; the raised amount, 2000, is what the second run must read.
        cost->SetValue(cost->Value() +
                       first.catalogue.meta.GetRandomUnlockStep(UnlockableType::Land, &first.catalogue.common));
        first.catalogue.save.equippedLandCharacterIndex->SetValue(1);
        first.catalogue.save.GoToNextUnlockableCharacter();  // L1 taken: on to L2
        first.catalogue.save.GoToNextUnlockableCharacter();  // L2 declined: on to L3
        first.catalogue.save.SetEquippedWeapon(nullptr);
        first.hp.IncreaseStep();
        first.hp.IncreaseStep();
        engine::Application::NotifyPause(true);  // to the background: the close time is stored
    }
    Restart();
    Session second(prefix);
    Step();
    TestCatalogue& c = second.catalogue;
    EXPECT_EQ(second.money->Value(), 1234);
    EXPECT_TRUE(c.Character("L1")->IsUnlocked());
    EXPECT_EQ(c.Character("L1")->GetProgression(), 100);
    EXPECT_FALSE(c.Character("L2")->IsUnlocked());
    EXPECT_EQ(c.Character("L2")->WatchedRv().Value(), 2);
    EXPECT_EQ(c.meta.GetRandomUnlockCost(UnlockableType::Land, &c.common)->Value(), 2000);
    EXPECT_EQ(c.save.equippedLandCharacterIndex->Value(), 1);
    EXPECT_EQ(c.save.NextUnlockableCharacter(), c.Character("L3"));
    EXPECT_EQ(c.save.EquippedWeapon(), c.Weapon("Wp0")) << "none was stored, and the start repairs it";
    EXPECT_EQ(second.hp.CurrentStep(), 2);
    EXPECT_EQ(second.hpValue->Value(), 110) << "the published value is recomputed from the stored step";
    // The clock is fixed, so the stored close time can be compared exactly.
    EXPECT_EQ(second.offline->AppClosedTicks(), closedAt);
    // Watching the third video after the restart still unlocks: the subscription is made again.
    c.Character("L2")->WatchedRv().SetValue(3);
    EXPECT_TRUE(c.Character("L2")->IsUnlocked());
}
