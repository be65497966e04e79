/*
 * Supplies the integer arithmetic for multiplied and custom growth.
 */
#include "game/meta/IncrementalDataInt.h"

#include "platform/core/Log.h"

namespace game {

// Base 5 with 1.1 runs 6, 7, 8, while rounding once after three steps would give 7.
int IncrementalDataInt::ApplyValueMultiplyStep(int v) const {
    return RoundHalfToEven(valueStepMultiplier * static_cast<float>(v));
}

int IncrementalDataInt::GetCustomValue(int step) const {
    if (!CustomValueStrategy) {
        engine::Debug::LogErrorFormat("Upgrade {0} grows by a custom rule but has no value strategy", name);
        return baseValue;
    }
    return CustomValueStrategy->GetValue(*this, step);
}

}  // namespace game
