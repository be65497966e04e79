/*
 * Computes price and value curves by repeated float multiplication from the base, rounding once at
 * the end.
 */
#include "game/meta/IncrementalStrategies.h"

#include <cmath>

#include "game/meta/IncrementalDataInt.h"

namespace game {

int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

int MultiplyPriceByStepStrategy::GetPrice(const IncrementalDataBase& upgrade, int step) const {
    float p = static_cast<float>(upgrade.BasePrice());
    for (int i = 0; i < step; ++i) p = p * priceStepMultiplier;
    // Base 20 with 1.1 at step 3 is 26.62, so 27; rounding at every step would give 26.
    return RoundHalfToEven(p);
}

int MyIdleUpgradeIntValueStrategy::GetValue(const IncrementalDataInt& upgrade, int step) const {
    float v = static_cast<float>(upgrade.BaseValue());
    for (int k = 1; k <= step; ++k) {
        v = v * stepCoefficient;
        // Testing the gap first avoids a modulo by zero.
        if (applyStageCoefficientStepGap > 0 && (k + 1) % applyStageCoefficientStepGap == 0) v = v * stageCoefficient;
    }
    return RoundHalfToEven(v);
}

}  // namespace game
