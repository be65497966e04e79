#pragma once
// Surface response of a collider. Bullet combines two surfaces by multiplying their values.

namespace engine {

struct PhysicMaterial {
    float friction = 0.5f;
    // 0: no bounce, 1: a perfectly elastic bounce.
    float bounciness = 0.f;
    bool operator==(const PhysicMaterial&) const = default;
};

}  // namespace engine
