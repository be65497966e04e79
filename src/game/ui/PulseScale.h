#pragma once
// A gentle breathing scale that draws the eye (the tap-to-start hint, a rewarded button).
#include "platform/loop/MonoBehaviour.h"

namespace game {

class PulseScale : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(PulseScale)
    float amplitude = 0.06f;  // fraction of the base scale
    float period = 1.f;       // seconds per breath, real time
    float baseScale = 1.f;
    void OnEnable() override { _time = 0; }
    void Update() override;

private:
    double _time = 0;
};

}  // namespace game
