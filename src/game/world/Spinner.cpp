#include "game/world/Spinner.h"

#include <cmath>

#include "platform/loop/Time.h"

namespace game {

void Spinner::Start() {
    _origin = transform()->localPosition();
    // Neighbours bob out of step: the phase comes from where the object stands.
    engine::Vector3 p = transform()->position();
    _phase = std::fmod(p.x * 0.37f + p.z * 0.23f, 6.2831853f);
}

void Spinner::Update() {
    float dt = engine::Time::deltaTime();
    transform()->Rotate(degreesPerSecond * dt, false);
    if (bobHeight == 0.f) return;
    _phase += bobSpeed * dt;
    transform()->SetLocalPosition(_origin + engine::Vector3(0, std::sin(_phase) * bobHeight, 0));
}

}  // namespace game
