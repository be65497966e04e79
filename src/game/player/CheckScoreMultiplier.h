#pragma once
// On the monster: crossing the end section's score-multiplier zones keeps the highest one reached.
#include "platform/loop/MonoBehaviour.h"

namespace game {

class CheckScoreMultiplier : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(CheckScoreMultiplier)
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
