#include "game/world/Spinner.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/loop/Time.h"

namespace game {

namespace {
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}
}  // namespace

void Spinner::Start() {
    _origin = transform()->localPosition();
    // Neighbours bob out of step: the phase comes from where the object stands.
    engine::Vector3 p = transform()->position();
    _phase = std::fmod(p.x * 0.37f + p.z * 0.23f, 6.2831853f);
}

void Spinner::Update() {
    float dt = engine::Time::deltaTime();
    // As Rotate(turn) does, with the step's sines worked out only when the turn changes (compared
    // bit for bit: a turn of -0 makes a step whose zeros carry the sign).
    const engine::Vector3 turn = degreesPerSecond * dt;
    if (!_hasStep || !SameBits(turn, _lastTurn)) {
        _hasStep = true;
        _lastTurn = turn;
        _lastStep = engine::math::Euler(turn);
    }
    engine::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * _lastStep);
    if (bobHeight == 0.f) return;
    _phase += bobSpeed * dt;
    transform()->SetLocalPosition(_origin + engine::Vector3(0, std::sin(_phase) * bobHeight, 0));
}

}  // namespace game
