/*
 * Holds the settings common to all colliders and tells the physics world when they change.
 * Enabling registers the collider, and from then on setters notify the world at once; before that
 * they only store the value. The simulation side lives in a ColliderRuntime that is created with
 * the collider, so runtime_ is not null-checked.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using physics_internal::ColliderMode;
using physics_internal::ColliderRuntime;

Collider::Collider() : runtime_(std::make_unique<ColliderRuntime>()) {}

Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      material_(other.material_),
      runtime_(std::make_unique<ColliderRuntime>()) {}

Collider::~Collider() {
    if (runtime_->registered) PhysicsWorld::Get().Unregister(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }

void Collider::OnDisable() { PhysicsWorld::Get().Unregister(this); }

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (runtime_->registered) PhysicsWorld::Get().OnModeChanged(this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    if (material == material_) return;
    material_ = material;
    if (runtime_->registered) PhysicsWorld::Get().OnMaterialChanged(this);
}

void Collider::MarkShapeChanged() {
    // Set even while unregistered, so the change is remembered until the collider is registered.
    runtime_->shapeDirty = true;
    if (runtime_->registered) PhysicsWorld::Get().OnShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The resolved body is used when known; otherwise the nearest Rigidbody at or above this
    // object is searched for.
    if (runtime_->registered && runtime_->mode != ColliderMode::Unresolved) return runtime_->attached;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

bool Collider::isSimulated() const {
    // A compound part has no world object of its own, so it counts as simulated when its body is.
    return runtime_->inWorld ||
           (runtime_->mode == ColliderMode::Compound && runtime_->attached && runtime_->attached->isSimulated());
}

Bounds Collider::bounds() const {
    Bounds local = localBounds();
    const Matrix4& w = transform()->localToWorldMatrix();
    Vector3 c = Vector3(w * Vector4(local.center, 1));
    // Summing the absolute scaled axes gives the box around the rotated box: extents of 1 turned
    // 45 degrees about Z reach about 1.41 in x and y.
    Vector3 e = glm::abs(Vector3(w[0]) * local.extents.x) + glm::abs(Vector3(w[1]) * local.extents.y) +
                glm::abs(Vector3(w[2]) * local.extents.z);
    return {c, e};
}

}  // namespace engine
