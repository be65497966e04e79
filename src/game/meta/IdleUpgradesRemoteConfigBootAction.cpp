/*
 * Overwrites the authored curve settings of the idle upgrades with the values given here. Most are
 * constants; the remote config decides whether enemies grow and whether the base currency is
 * touched at all. Each row goes through Write, which skips a missing upgrade.
 */
#include "game/meta/IdleUpgradesRemoteConfigBootAction.h"

#include <optional>

#include "game/meta/IncrementalDataInt.h"
#include "game/persistence/RemoteConfigParams.h"

namespace game {
namespace {
// Falls back to default-constructed parameters, so Apply can run when no config instance exists.
const RemoteConfigParams& Config() {
    if (RemoteConfigParams* params = RemoteConfigParams::Instance()) return *params;
    static const RemoteConfigParams defaults;
    return defaults;
}

// One row of the table: a value left empty stays as authored. Coefficients go only to the
// strategy types that have them.
void Write(IncrementalDataInt* upgrade, int baseValue, std::optional<int> basePrice, float step,
           std::optional<float> stage, std::optional<float> priceMultiplier) {
    if (!upgrade) return;
    upgrade->SetBaseValue(baseValue);
    if (basePrice) upgrade->SetBasePrice(*basePrice);
    // The cast gives null for a missing strategy or one of another type, and the coefficients are
    // then dropped.
    if (auto* values = dynamic_cast<MyIdleUpgradeIntValueStrategy*>(upgrade->CustomValueStrategy.get())) {
        values->SetStepCoefficient(step);
        if (stage) values->SetStageCoefficient(*stage);
    }
    if (auto* prices = dynamic_cast<MultiplyPriceByStepStrategy*>(upgrade->PriceStrategy()); prices && priceMultiplier)
        prices->SetPriceStepMultiplier(*priceMultiplier);
}
}  // namespace

engine::Routine IdleUpgradesRemoteConfigBootAction::Execute() {
    Apply();
    co_return;
}

void IdleUpgradesRemoteConfigBootAction::Apply() {
    Write(playerHp, 100, 20, 1.05f, 1.25f, 1.1f);
    Write(playerDamage, 20, 20, 1.05f, 1.25f, 1.1f);
    // No stage value is passed, so the authored stage coefficient stays in force.
    Write(offlineGems, 20, 20, 1.1f, std::nullopt, 1.1f);

    const bool autoDifficulty = Config().EnableAutoDifficulty();
    // With both coefficients at 1 a step changes nothing: enemy health stays at 100 and enemy
    // damage at 30 under this strategy.
    const float enemyStep = autoDifficulty ? 1.06f : 1.0f;
    const float enemyStage = autoDifficulty ? 1.2f : 1.0f;
    Write(enemyHp, 100, std::nullopt, enemyStep, enemyStage, std::nullopt);
    Write(enemyDamage, 30, std::nullopt, enemyStep, enemyStage, std::nullopt);

    // When this is off, the base currency upgrade keeps all its authored values. When on, the
    // stage factor of 1 removes the periodic jump.
    if (Config().AutoBaseCurrency())
        Write(baseCurrency, Config().autoBaseCurrencyBaseValue, std::nullopt, Config().autoBaseCurrencyStepCoefficient,
              1.0f, std::nullopt);
}

}  // namespace game
