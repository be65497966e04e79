// Helpers the physics sources share.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics_internal {

// The tolerance scales with the largest component of a and is at least 1e-5: a largest component
// of 0.5 gives 1e-5, 200 gives 2e-3.
bool NearlyEqual(const Vector3& a, const Vector3& b) {
    Vector3 d = glm::abs(a - b);
    float tol = 1e-5f * std::max({1.f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    return d.x <= tol && d.y <= tol && d.z <= tol;
}

bool PoseNearlyEqual(const btTransform& a, const btTransform& b) {
    // Compared squared, so origins more than 1e-4 apart differ.
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle between the two, so about 0.0028 radians still passes.
    return std::fabs(a.getRotation().dot(b.getRotation())) > 1.f - 1e-6f;
}

Rigidbody* FindBody(const Collider* c) {
    // A disabled body ends the climb too, so Resolve parks the collider instead of handing it to a
    // body higher up.
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

ColliderRuntime& Access::Runtime(Collider& c) { return *c.runtime_; }
BodyRuntime& Access::Runtime(Rigidbody& rb) { return *rb.runtime_; }
bool Access::HasRuntime(const Collider& c) { return c.runtime_ != nullptr; }
bool Access::HasRuntime(const Rigidbody& rb) { return rb.runtime_ != nullptr; }
void Access::BuildShape(const Collider& c, ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody) {
    c.BuildShape(out, worldScale, forDynamicBody);
}
Vector3 Access::ShapeCenter(const Collider& c) { return c.ShapeCenter(); }
bool Access::ShapeSourceChanged(const Collider& c) { return c.ShapeSourceChanged(); }
bool Access::HasShapeSource(const Collider& c) { return c.HasShapeSource(); }
void Access::OnShapeBuilt(Collider& c) { c.OnShapeBuilt(); }

btTransform ColliderShapePose(const Collider& c) {
    Transform* t = c.transform();
    // Scale is left out because RebuildShape builds it into the shape, so a new scale needs a
    // rebuild and not just a new pose.
    return MakePose(t->TransformPoint(Access::ShapeCenter(c)), t->rotation());
}

btTransform BodyFrame(const Transform& t) { return MakePose(t.position(), t.rotation()); }

Collider* ColliderOf(const btCollisionObject* object, int index) {
    ObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->kind != ObjectKind::Body) return tag->collider;
    BodyRuntime& rt = Access::Runtime(*tag->rigidbody);
    if (rt.colliders.empty()) return nullptr;
    // RebuildBody adds compound children in the order of colliders, so index 2 is colliders[2].
    // Without a compound, or with an index such as -1, the first collider answers.
    if (rt.compound && index >= 0 && static_cast<size_t>(index) < rt.colliders.size())
        return rt.colliders[static_cast<size_t>(index)];
    return rt.colliders[0];
}

}  // namespace engine::physics_internal
