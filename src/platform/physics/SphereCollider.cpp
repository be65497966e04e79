/*
 * Setters flag the shape as changed; BuildShape makes the Bullet sphere and its volume.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/PhysicsRuntime.h"

namespace engine {

using namespace physics_internal;

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeChanged();
}

void SphereCollider::BuildShape(ShapeBuild& out, const Vector3& worldScale, bool) const {
    Vector3 s = glm::abs(worldScale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; a zero result is raised to 1e-3.
    float r = std::max(std::fabs(radius_) * std::max({s.x, s.y, s.z}), 1e-3f);
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.18879f * r * r * r;
}

}  // namespace engine
