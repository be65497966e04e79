#pragma once
// Boot step: writes the curve settings of the six idle upgrades (base values, base prices,
// coefficients) before the upgrades are initialised. Completes in its first step.
#include "game/foundation/BootAction.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class IncrementalDataInt;

class IdleUpgradesRemoteConfigBootAction : public engine::MonoBehaviour, public IBootAction {
public:
    ENGINE_TYPE_NAME(IdleUpgradesRemoteConfigBootAction)

    // Catalogue data, lives for the process.
    IncrementalDataInt* playerHp = nullptr;
    IncrementalDataInt* playerDamage = nullptr;
    IncrementalDataInt* offlineGems = nullptr;
    IncrementalDataInt* enemyHp = nullptr;
    IncrementalDataInt* enemyDamage = nullptr;
    IncrementalDataInt* baseCurrency = nullptr;

    engine::Routine Execute() override;
    // The writes themselves (Execute runs them and ends).
    void Apply();
};

}  // namespace game
