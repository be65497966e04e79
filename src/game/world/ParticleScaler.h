#pragma once
// On a pick-up effect: scales the effect's start size and speed with the size of its object,
// relative to the scale it was authored at.
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class ParticleScaler : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ParticleScaler)
    engine::Vector3 initialWorldScale{1};
    float initialStartSize = 1.f;
    float initialStartSpeed = 1.f;

    // Authoring: takes the current world scale and the effect's start size and speed.
    void Capture();
    void ApplyScale();
};

}  // namespace game
