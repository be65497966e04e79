#pragma once
// Turns its object steadily and lets it bob up and down (pick-ups that catch the eye).
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class Spinner : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(Spinner)
    engine::Vector3 degreesPerSecond{0, 90, 0};
    float bobHeight = 0.f;  // metres, up and down around the start
    float bobSpeed = 2.f;   // radians per second

    void Start() override;
    void Update() override;

private:
    engine::Vector3 _origin{0};
    float _phase = 0.f;
    // The turn of the last frame, kept for the next: frames of one length turn by the same step.
    bool _hasStep = false;
    engine::Vector3 _lastTurn{0};
    engine::Quaternion _lastStep{1, 0, 0, 0};
};

}  // namespace game
