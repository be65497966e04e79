/*
 * Turns a box's size into a Bullet shape and marks it for rebuild on each change.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/PhysicsRuntime.h"

namespace engine {

using namespace physics_internal;

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    MarkShapeChanged();
}

void BoxCollider::BuildShape(ShapeBuild& out, const Vector3& worldScale, bool) const {
    // Negative sizes and mirrored scales count by magnitude, and a flat box keeps some thickness.
    // Size 2 at scale -3 gives half 3.
    Vector3 half = glm::max(glm::abs(size_ * worldScale) * 0.5f, Vector3(1e-3f));
    // btBoxShape shrinks its margin for thin boxes by itself.
    out.shape = std::make_unique<btBoxShape>(ToBt(half));
    out.volume = 8.f * half.x * half.y * half.z;
}

}  // namespace engine
