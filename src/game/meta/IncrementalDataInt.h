#pragma once
// The integer idle upgrade every curve of this game uses.
#include "game/meta/IncrementalData.h"

namespace game {

class IncrementalDataInt : public IncrementalData<IntScriptableData, int> {
public:
    const char* TypeName() const override { return "IncrementalDataInt"; }

    std::unique_ptr<IIncrementalIntDataValueStrategy> CustomValueStrategy;

    int ApplyValueAddStep(int v) const override { return v + valueStepAdd; }
    // Rounded at every step.
    int ApplyValueMultiplyStep(int v) const override;
    int GetValueGap(int current, int next) const override { return next - current; }
    int GetCustomValue(int step) const override;
};

}  // namespace game
