#pragma once
// The base of every collider. A collider on an object with a Rigidbody, or below one, is part
// of that body (a compound when there are several); a collider with no Rigidbody above it is
// static. A trigger reports OnTriggerEnter/Stay/Exit instead of colliding.
//
// Transform changes (position, rotation, scale) reach the simulation before the next step or
// query. Settings changed through the setters do the same.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Mesh.h"

namespace engine {

class Rigidbody;
namespace physics_internal {
struct ColliderRuntime;
struct ShapeBuild;
struct Access;
}  // namespace physics_internal

class Collider : public Component {
public:
    Collider();
    // A copy carries the authored settings, never the simulation state.
    Collider(const Collider& other);
    ~Collider() override;
    const char* TypeName() const override { return "Collider"; }

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    // The body this collider moves with (null when static).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const;
    // The shape's box in the object's local space.
    virtual Bounds localBounds() const = 0;
    // Simulated now (enabled, active and in the world).
    bool isSimulated() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Setters call this so the shape is rebuilt before the next step.
    void MarkShapeChanged();
    // Centre of the shape in the object's local space.
    virtual Vector3 ShapeCenter() const { return Vector3(0); }
    // Builds the shape at `worldScale`, centred on the origin (ShapeCenter is applied by the
    // caller). `forDynamicBody` asks for a shape a moving body can use.
    virtual void BuildShape(physics_internal::ShapeBuild& out, const Vector3& worldScale,
                            bool forDynamicBody) const = 0;
    // True when the data the shape was built from changed behind the collider's back (mesh edits).
    virtual bool ShapeSourceChanged() const { return false; }
    // True for colliders whose shape is built from data that can change behind their back.
    virtual bool HasShapeSource() const { return false; }
    virtual void OnShapeBuilt() {}

private:
    friend class PhysicsWorld;
    friend struct physics_internal::Access;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    std::unique_ptr<physics_internal::ColliderRuntime> runtime_;
};

}  // namespace engine
