/*
 * Checks how upgrade steps turn into prices and published values, how a step change travels to
 * listeners and the save store, and how a boot action rewrites the curve settings. An Upgrade
 * helper builds an IncrementalDataInt in code and hands it the step and value objects it reads
 * from and writes to. Setting a step updates the value object, fires a static event shared by all
 * upgrades, and stores the step. Because that event outlives a test, a test that subscribes also
 * removes its callback before its locals go away. The boot tests point an action at such upgrades,
 * run it, and read the strategies back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MetaTestSupport.h"
#include "game/foundation/DataBankAssets.h"
#include "game/meta/IdleUpgradesRemoteConfigBootAction.h"
#include "game/meta/MetaAssetTypes.h"
#include "game/persistence/DataBankSaver.h"
#include "game/persistence/SaveData.h"
#include "platform/core/AssetIndex.h"
#include "platform/loop/Application.h"

using namespace game;
using meta_testing::MakeInt;
using meta_testing::UniqueName;

namespace {
// An upgrade made in code with its step and published value.
struct Upgrade {
    // The defaults, base value 100 and base price 20, are what the expected numbers in the tests
    // below start from. Tests that need other numbers pass their own or overwrite the fields
    // afterwards.
    explicit Upgrade(int baseValue = 100, int basePrice = 20) {
        std::string n = UniqueName("upgrade");
        step = MakeInt(n + "Step");
        value = MakeInt(n + "Value");
        data.name = n;
        // The upgrade receives raw pointers, while this struct keeps ownership. Members are
        // destroyed in reverse order of declaration, so data goes first and its pointers never
        // outlive step and value.
        data.currentStep = step.get();
        data.value = value.get();
        data.baseValue = baseValue;
        data.basePrice = basePrice;
        // Selects the custom strategy as the growth rule. A test that wants the add or multiply
        // rule has to clear this flag first, even though the strategy object stays attached.
        data.isStepCustom = true;
        data._priceStrategy = std::make_unique<MultiplyPriceByStepStrategy>();
        data.CustomValueStrategy = std::make_unique<MyIdleUpgradeIntValueStrategy>();
    }
    std::unique_ptr<IntScriptableData> step, value;
    IncrementalDataInt data;
};

// Adds nothing to the store fixture; it gives this group of tests its own suite name.
class Upgrades : public meta_testing::StoreFixture {};
}  // namespace

TEST_F(Upgrades, PriceAndValueCurvesComeOutExactly) {
    Upgrade u(100, 20);
    u.data.Initialize();
    // These fit 20 * 1.1^s, rounded once at the end. Step 3 is 26.62 and gives 27; multiplying the
    // already rounded 24 again would give 26.4 and so 26.
    const int prices[] = {20, 22, 24, 27, 29, 32};
    // These fit 100 * 1.05^s with a further factor of 1.25 from step 4 and again from step 9. Step
    // 3 is 115.76, so 116; step 4 is 121.55 * 1.25 = 151.94, so 152; step 9 is 155.13 * 1.5625 =
    // 242.39, so 242.
    const int values[] = {100, 105, 110, 116, 152, 160, 168, 176, 185, 242, 255};
    for (int s = 0; s <= 10; ++s) {
        u.data.SetCurrentStep(s);
        if (s < 6) {
            EXPECT_EQ(u.data.Price(), prices[s]) << "step " << s;
        }
        EXPECT_EQ(u.value->Value(), values[s]) << "published value at step " << s;
        // GetValueAtStep must agree with the value published for the same step, so a preview of a
        // step cannot drift from what the player gets on reaching it.
        EXPECT_EQ(u.data.GetValueAtStep(s), values[s]);
    }
    // Step 3 is the last one before a jump, so the next increase has to include the extra factor:
    // 152 - 116 = 36, where plain 5% growth would add about 6.
    u.data.SetCurrentStep(3);
    EXPECT_EQ(u.data.NextIncrease(), 152 - 116);
    EXPECT_EQ(u.data.GetFormattedValue(), "116");
    EXPECT_EQ(u.data.GetFormattedNextIncrease(), "+36");
}

TEST_F(Upgrades, AddAndMultiplyRulesRoundHalvesToEvenAtEveryStep) {
    Upgrade u(1, 0);
    u.data.isStepCustom = false;
    u.data.isStepMultiply = true;
    // With this rule the rounded result of one step feeds the next: 1 * 2.5 = 2.5 gives 2, then 2
    // * 2.5 = 5, then 12.5 gives 12, then 12 * 2.5 = 30. Rounding once at the end would give 39 at
    // step 4, since 2.5^4 is 39.06.
    u.data.valueStepMultiplier = 2.5f;
    // 2.5 -> 2, 5, 12.5 -> 12, 30
    EXPECT_EQ(u.data.GetValueAtStep(1), 2);
    EXPECT_EQ(u.data.GetValueAtStep(2), 5);
    EXPECT_EQ(u.data.GetValueAtStep(3), 12);
    EXPECT_EQ(u.data.GetValueAtStep(4), 30);
    u.data.isStepMultiply = false;
    u.data.isStepAdd = true;
    u.data.baseValue = 10;
    u.data.valueStepAdd = 5;
    // The add rule is linear: 10 + 4 * 5 = 30.
    EXPECT_EQ(u.data.GetValueAtStep(4), 30);
    EXPECT_EQ(RoundHalfToEven(0.5f), 0);
    EXPECT_EQ(RoundHalfToEven(1.5f), 2);
    // Ties go to the even neighbour on the negative side too, so -2.5 becomes -2 and not -3.
    EXPECT_EQ(RoundHalfToEven(-2.5f), -2);
}

TEST_F(Upgrades, AStepIsNeverNegativeAndWithoutStrategyThePriceIsFixed) {
    Upgrade u;
    u.data.Initialize();
    // A negative step is stored as 0 in the step object itself, so readers of that object never
    // see -3.
    u.data.SetCurrentStep(-3);
    EXPECT_EQ(u.step->Value(), 0);
    u.data.SetCurrentStep(4);
    // With no price strategy, Price falls back to the base price. Step 4 is set beforehand because
    // the strategy would give 29 there, which tells the two cases apart.
    u.data._priceStrategy.reset();
    EXPECT_EQ(u.data.Price(), 20);
    u.data.Reset();
    EXPECT_EQ(u.data.CurrentStep(), 0);
}

TEST_F(Upgrades, EveryStepChangeRepublishesNotifiesAndIsStoredAtOnce) {
    Upgrade u;
    std::vector<int> published;
    auto& updated = IncrementalDataBase::IncrementalUpdated();
    updated.Add(engine::Callback<IncrementalDataBase*>::Lambda(this, 1, [&](IncrementalDataBase* which) {
        // The event is shared by all upgrades, so the callback filters on its own. It reads the
        // value object while the notification runs, which proves the new value is written before
        // listeners are told.
        if (which == &u.data) published.push_back(u.value->Value());
    }));
    u.data.Initialize();
    // Initialize publishes exactly once, with the value of step 0.
    EXPECT_EQ(published, (std::vector<int>{100}));
    u.data.IncreaseStep();
    // Removal passes the same owner and number with a null function, so those two identify the
    // callback. It comes before the ASSERT, which leaves the test on failure and would otherwise
    // leave a callback holding a reference to the dead vector.
    updated.Remove(engine::Callback<IncrementalDataBase*>::Lambda(this, 1, nullptr));
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back(), 105) << "the last notification carries the new value";
    auto table = nlohmann::json::parse(SaveData::GetString(DataBankSaver<int>::DataBankSaveKey()));
    // The fallback of -1 separates a missing entry from a stored step 0.
    EXPECT_EQ(table.value(u.step->name, -1), 1) << "the step table is written on change, not only on focus loss";
}

TEST_F(Upgrades, AnUpgradeWithoutGrowthRuleIsRejected) {
    Upgrade u;
    // Neither the add nor the multiply flag was set by the helper, so clearing this one leaves no
    // rule at all.
    u.data.isStepCustom = false;
    try {
        u.data.GetValueAtStep(1);
        ADD_FAILURE() << "a value without a growth rule";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Step type is not set");
    }

    // The loader refuses such an upgrade, naming the file and the field.
    RegisterDataBankAssetTypes();
    RegisterMetaAssetTypes();
    // The document names no growth flag. The upgrade refers to its step by name, so both assets
    // sit in one file and the missing rule is the one thing wrong with it.
    std::string step = UniqueName("noRuleStep"), upgrade = UniqueName("noRule");
    nlohmann::json doc = {
        {"assets",
         {{{"name", step}, {"type", "IntScriptableData"}, {"value", 0}},
          {{"name", upgrade}, {"type", "IncrementalDataInt"}, {"currentStep", step}, {"baseValue", 5}}}}};
    engine::FileSystem::CreateDirectories(dir.File("broken"));
    engine::FileSystem::WriteText(dir.File("broken/upgrades.json"), doc.dump());
    // The index is written from the files on disk, so it has to follow WriteText and precede
    // LoadDirectory.
    engine::asset_index::WriteFromDisk(dir.File("broken"));
    engine::AssetRegistry::Get().LoadDirectory(dir.File("broken"));
    try {
        // The refusal is expected here, when the asset is asked for. LoadDirectory stands outside
        // the try block, so an exception from it would fail the test.
        engine::AssetRegistry::Get().FindAny(upgrade);
        ADD_FAILURE() << "loaded an upgrade without a growth rule";
    } catch (const engine::AssetError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("upgrades.json"), std::string::npos) << message;
        EXPECT_NE(message.find("isStepAdd"), std::string::npos) << message;
    }
}

TEST_F(Upgrades, TheBootStepWritesTheCurveSettings) {
    Upgrade hp, damage, gems, enemyDamage, baseCurrency;
    // Starts at 80 and 55, away from the defaults, so the checks below can tell a rewritten base
    // value (100) from an untouched price (55).
    Upgrade enemyHp(80, 55);
    auto* gemsStrategy = dynamic_cast<MyIdleUpgradeIntValueStrategy*>(gems.data.CustomValueStrategy.get());
    // A marker value that differs from the 1.25 expected for damage, so an overwrite of this
    // coefficient would show.
    gemsStrategy->stageCoefficient = 1.3f;
    baseCurrency.data.baseValue = 7;
    auto* action = engine::GameObject::Create("boot")->AddComponent<IdleUpgradesRemoteConfigBootAction>();
    action->playerHp = &hp.data;
    action->playerDamage = &damage.data;
    action->offlineGems = &gems.data;
    action->enemyHp = &enemyHp.data;
    action->enemyDamage = &enemyDamage.data;
    action->baseCurrency = &baseCurrency.data;
    int notifications = 0;
    IncrementalDataBase::IncrementalUpdated().Add(
        engine::Callback<IncrementalDataBase*>::Lambda(this, 2, [&](IncrementalDataBase*) { ++notifications; }));
    engine::Routine r = action->Execute();
    // Start runs the routine up to its first suspension. A handle that is no longer running means
    // Execute never waited, so the settings are in place as soon as Start returns.
    engine::RoutineHandle h = engine::Routines::Start(std::move(r));
    EXPECT_FALSE(h.IsRunning()) << "completes in its first step";
    IncrementalDataBase::IncrementalUpdated().Remove(engine::Callback<IncrementalDataBase*>::Lambda(this, 2, nullptr));
    // Five upgrades get a base value and baseCurrency keeps its 7. The check is a lower bound, so
    // extra notifications are allowed.
    EXPECT_GE(notifications, 5) << "each base value set notifies";

    auto valueStrategy = [](Upgrade& u) {
        return dynamic_cast<MyIdleUpgradeIntValueStrategy*>(u.data.CustomValueStrategy.get());
    };
    auto priceStrategy = [](Upgrade& u) { return dynamic_cast<MultiplyPriceByStepStrategy*>(u.data.PriceStrategy()); };
    EXPECT_EQ(hp.data.BaseValue(), 100);
    EXPECT_EQ(damage.data.BaseValue(), 20);
    EXPECT_EQ(damage.data.BasePrice(), 20);
    EXPECT_FLOAT_EQ(valueStrategy(damage)->StageCoefficient(), 1.25f);
    EXPECT_FLOAT_EQ(priceStrategy(damage)->PriceStepMultiplier(), 1.1f);
    EXPECT_EQ(gems.data.BaseValue(), 20);
    EXPECT_FLOAT_EQ(valueStrategy(gems)->StepCoefficient(), 1.1f);
    EXPECT_FLOAT_EQ(valueStrategy(gems)->StageCoefficient(), 1.3f) << "offline gems keep their stage coefficient";
    EXPECT_EQ(enemyDamage.data.BaseValue(), 30);
    EXPECT_EQ(enemyHp.data.BaseValue(), 100);
    EXPECT_EQ(enemyHp.data.BasePrice(), 55) << "enemy prices are not touched";
    // The player build has no automatic difficulty and no automatic base currency.
    EXPECT_FLOAT_EQ(valueStrategy(enemyHp)->StepCoefficient(), 1.0f);
    EXPECT_FLOAT_EQ(valueStrategy(enemyHp)->StageCoefficient(), 1.0f);
    EXPECT_EQ(baseCurrency.data.BaseValue(), 7);
}

TEST_F(Upgrades, TheBootStepFollowsTheDifficultySwitchesOfADevelopmentBuild) {
    if (!engine::Application::isDevelopmentBuild())
        GTEST_SKIP() << "the debug override keys act only in a development build";
    // Each switch is a pair of keys: one says that the override applies, the other carries the
    // value it forces.
    SaveData::SetBool("UAOverrideEnableAutoDifficulty", true);
    SaveData::SetBool("UAEnableAutoDifficulty", true);
    SaveData::SetBool("UAOverrideAutoBaseCurrency", true);
    SaveData::SetBool("UAAutoBaseCurrency", true);
    Upgrade enemyHp, baseCurrency;
    auto* action = engine::GameObject::Create("boot")->AddComponent<IdleUpgradesRemoteConfigBootAction>();
    action->enemyHp = &enemyHp.data;
    action->baseCurrency = &baseCurrency.data;
    // Calls Apply directly, without a routine, and with just two of the action's targets assigned.
    action->Apply();
    auto* hpValues = dynamic_cast<MyIdleUpgradeIntValueStrategy*>(enemyHp.data.CustomValueStrategy.get());
    // With the difficulty switch on, enemy growth is 1.06 per step and 1.2 per stage, where the
    // boot test above expects a flat 1.0 for both.
    EXPECT_FLOAT_EQ(hpValues->StepCoefficient(), 1.06f);
    EXPECT_FLOAT_EQ(hpValues->StageCoefficient(), 1.2f);
    auto* currencyValues = dynamic_cast<MyIdleUpgradeIntValueStrategy*>(baseCurrency.data.CustomValueStrategy.get());
    EXPECT_EQ(baseCurrency.data.BaseValue(), 100);
    EXPECT_FLOAT_EQ(currencyValues->StepCoefficient(), 1.05f);
    EXPECT_FLOAT_EQ(currencyValues->StageCoefficient(), 1.0f);
}
