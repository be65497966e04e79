#pragma once
// An integer label (gem counters, prices) with a display offset; its count animation is a
// float tween whose every step shows the rounded value. Gem counters take the currency
// manager's send duration as their animation time, so they count while the icons fly.
#include "game/foundation/DataAccessor.h"
#include "game/ui/DataText.h"

namespace game {

class IntDataText : public DataText<IntScriptableData, IntDataAccessor, int> {
public:
    ENGINE_TYPE_NAME(IntDataText)
    int offset = 0;

    void UpdateCurrentValue(int v) override { CurrentValue = v + offset; }
    engine::Tween CreateAnimateTween(int start, int end, float duration) override;
};

}  // namespace game
