/*
 * Turns radius, height and direction into a Bullet capsule and a local box; each setter marks the
 * shape for rebuild.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/PhysicsRuntime.h"

namespace engine {

using namespace physics_internal;

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeChanged();
}

Bounds CapsuleCollider::localBounds() const {
    Vector3 e(radius_);
    // A height below the diameter still leaves room for both caps.
    e[direction_] = std::max(height_ * 0.5f, radius_);
    return {center_, glm::abs(e)};
}

void CapsuleCollider::BuildShape(ShapeBuild& out, const Vector3& worldScale, bool) const {
    Vector3 s = glm::abs(worldScale);
    float axisScale = s[direction_];
    // The larger cross-axis scale is used because the section must stay round.
    float radialScale = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    float r = std::max(std::fabs(radius_) * radialScale, 1e-3f);
    // Bullet takes the length without caps, and this minimum keeps that from going negative.
    // Radius 0.5, height 2 along Y at scale (1, 3, 2) gives r = 1, length 6, cylinder 4.
    float length = std::max(std::fabs(height_) * axisScale, 2.f * r);
    float cylinder = length - 2.f * r;
    if (direction_ == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (direction_ == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    out.volume = 3.14159265f * r * r * (cylinder + 4.f / 3.f * r);
}

}  // namespace engine
