/*
 * Computes the scale afresh each frame from accumulated real time.
 */
#include "game/ui/PulseScale.h"

#include <cmath>

#include "platform/loop/Time.h"

namespace game {

void PulseScale::Update() {
    _time += engine::Time::unscaledDeltaTime();
    float phase = period > 0 ? static_cast<float>(std::fmod(_time, static_cast<double>(period)) / period) : 0.f;
    // The defaults swing between 0.94 and 1.06; a period of 0 holds baseScale.
    float s = baseScale * (1.f + amplitude * std::sin(phase * 6.2831853f));
    transform()->SetLocalScale(engine::Vector3(s, s, 1.f));
}

}  // namespace game
