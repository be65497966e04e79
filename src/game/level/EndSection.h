#pragma once
// The end section of a level with its score-multiplier zones.
#include <algorithm>
#include <vector>

#include "platform/loop/MonoBehaviour.h"

namespace game {

// One zone of the end section.
class ScoreMultiplier : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ScoreMultiplier)
    int scoreMultiplierAmount = 1;
};

class EndSection : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(EndSection)
    ENGINE_REFERENCES(engine::MonoBehaviour, multipliers)
    std::vector<engine::Ref<ScoreMultiplier>> multipliers;
    // The largest multiplier of its zones (1 with none).
    int MaxMultiplier() const {
        int best = 0;
        bool any = false;
        for (auto& m : multipliers)
            if (m) {
                best = any ? std::max(best, m->scoreMultiplierAmount) : m->scoreMultiplierAmount;
                any = true;
            }
        return any ? best : 1;
    }
    // The smallest multiplier of its zones (1 with none).
    int MinMultiplier() const {
        int least = 0;
        bool any = false;
        for (auto& m : multipliers)
            if (m) {
                least = any ? std::min(least, m->scoreMultiplierAmount) : m->scoreMultiplierAmount;
                any = true;
            }
        return any ? least : 1;
    }
};

}  // namespace game
