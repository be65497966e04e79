#pragma once
// A sphere; a non-uniform scale uses its largest axis, as a game engineer expects.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    const char* TypeName() const override { return "SphereCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    Bounds localBounds() const override { return {center_, Vector3(radius_)}; }

protected:
    Vector3 ShapeCenter() const override { return center_; }
    void BuildShape(physics_internal::ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody) const override;

private:
    Vector3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace engine
