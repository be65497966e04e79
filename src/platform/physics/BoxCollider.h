#pragma once
// A box, `size` wide along the object's local axes, centred on `center`.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const char* TypeName() const override { return "BoxCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);
    Bounds localBounds() const override { return {center_, glm::abs(size_) * 0.5f}; }

protected:
    Vector3 ShapeCenter() const override { return center_; }
    void BuildShape(physics_internal::ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody) const override;

private:
    Vector3 center_{0};
    Vector3 size_{1};
};

}  // namespace engine
