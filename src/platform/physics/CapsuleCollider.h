#pragma once
// A capsule: `height` is the full length including both caps, along local axis `direction`
// (0 = X, 1 = Y, 2 = Z).
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    const char* TypeName() const override { return "CapsuleCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    Bounds localBounds() const override;

protected:
    Vector3 ShapeCenter() const override { return center_; }
    void BuildShape(physics_internal::ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody) const override;

private:
    Vector3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
