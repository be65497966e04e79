#pragma once
// On a pooled effect (a smash burst): replays its particle systems each time it is spawned and
// goes back to the pool once `lifetime` seconds of game time have passed. A copy no pool made
// is destroyed instead.
#include "platform/loop/MonoBehaviour.h"

namespace game {

class ReturnToPoolAfter : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ReturnToPoolAfter)
    float lifetime = 2.f;

    void OnEnable() override;
    void Update() override;

private:
    float _age = 0.f;
};

}  // namespace game
