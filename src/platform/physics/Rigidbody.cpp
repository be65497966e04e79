/*
 * Game code's handle on one Bullet body, which exists from construction on, even while the
 * component is outside the world. Enabling and disabling register and unregister it with
 * PhysicsWorld. Settings are kept in fields here and the world is then told, while velocities,
 * forces and impulses go straight to the Bullet body and wake it if it is in the world. Poses come
 * from Bullet while the body is simulated and from the Transform otherwise. Velocity and force
 * calls on a kinematic body do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_internal;

namespace {
// The body starts with an empty shape and zero inertia, so it can hold velocities before real
// shapes are built. It keeps only a raw pointer to the shape, so the runtime owns both.
std::unique_ptr<BodyRuntime> MakeRuntime(float mass) {
    auto rt = std::make_unique<BodyRuntime>();
    rt->emptyShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, rt->emptyShape.get(), btVector3(0, 0, 0));
    rt->body = std::make_unique<btRigidBody>(info);
    return rt;
}
}  // namespace

Rigidbody::Rigidbody() : runtime_(MakeRuntime(mass_)) {}

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      runtime_(MakeRuntime(o.mass_)) {
    // The copy gets its own Bullet body; velocities live only there, not in fields, so they are
    // carried over by hand.
    runtime_->body->setLinearVelocity(o.runtime_->body->getLinearVelocity());
    runtime_->body->setAngularVelocity(o.runtime_->body->getAngularVelocity());
}

// Runs before the members are destroyed, so the runtime is still alive while the world lets go of
// it.
Rigidbody::~Rigidbody() { PhysicsWorld::Get().Forget(this); }

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().Unregister(this); }

void Rigidbody::SetMass(float kilograms) {
    // Bullet treats zero mass as static, so zero or negative input becomes 0.0001 kg.
    mass_ = std::max(kilograms, 1e-4f);
    PhysicsWorld::Get().OnBodySettingsChanged(this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    PhysicsWorld::Get().OnBodySettingsChanged(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    PhysicsWorld::Get().OnBodySettingsChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    PhysicsWorld::Get().OnBodySettingsChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    PhysicsWorld::Get().OnBodySettingsChanged(this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    PhysicsWorld::Get().OnKinematicChanged(this);
}

Vector3 Rigidbody::velocity() const { return ToVec(runtime_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (isKinematic_) return;
    runtime_->body->setLinearVelocity(ToBt(v));
    if (runtime_->inWorld) runtime_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return ToVec(runtime_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    runtime_->body->setAngularVelocity(ToBt(w));
    if (runtime_->inWorld) runtime_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!runtime_->inWorld) return transform()->position();
    // Bullet's transform sits at the centre of mass, so the offset is undone to get the object's
    // own frame. Unrotated, with an offset of (0, 1, 0), a Bullet origin of (0, 6, 0) gives (0, 5,
    // 0).
    return ToVec((runtime_->body->getWorldTransform() * runtime_->comOffset.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!runtime_->inWorld) return transform()->rotation();
    return ToQuat((runtime_->body->getWorldTransform() * runtime_->comOffset.inverse()).getRotation());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (runtime_->inWorld) return ToVec(runtime_->body->getWorldTransform().getOrigin());
    return ToVec((BodyFrame(*transform()) * runtime_->comOffset).getOrigin());
}

void Rigidbody::SetPosition(const Vector3& p) { MoveTo(&p, nullptr, false); }
void Rigidbody::SetRotation(const Quaternion& q) { MoveTo(nullptr, &q, false); }
void Rigidbody::MovePosition(const Vector3& p) { MoveTo(&p, nullptr, true); }
void Rigidbody::MoveRotation(const Quaternion& q) { MoveTo(nullptr, &q, true); }

// A null pointer leaves that part of the pose alone. The Transform is written first because the
// Bullet target is computed from it. For a smooth kinematic move Bullet derives velocity from the
// gap between old and new pose: 0.1 m in a 0.02 s step gives 5 m/s.
void Rigidbody::MoveTo(const Vector3* p, const Quaternion* q, bool smooth) {
    Transform* t = transform();
    if (p) t->SetPosition(*p);
    if (q) t->SetRotation(*q);
    BodyRuntime& rt = *runtime_;
    if (!rt.inWorld) return;
    btTransform target = BodyFrame(*t) * rt.comOffset;
    rt.body->setWorldTransform(target);
    // Only a kinematic body moved smoothly keeps the motion as velocity for the next step.
    if (!(smooth && isKinematic_)) rt.body->setInterpolationWorldTransform(target);
    rt.body->activate(true);
    // The world does not refresh the boxes of inactive objects by itself, so the broadphase gets
    // the new box at once.
    PhysicsWorld::Get().bulletWorld()->updateSingleAabb(rt.body.get());
    rt.seenVersion = t->version();
    // MayHaveMoved compares this with the step count, which rises only after contacts are
    // collected. A move made after 7 finished steps is stamped 7 and still counts as movement in
    // the next step.
    rt.movedAtStep = PhysicsWorld::Get().stepCount();
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = runtime_->body.get();
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(f)); break;
        // Bullet divides by mass again, so 3 m/s² on 2 kg is passed as 6 N.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(f * mass_)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange:
            // Setting a velocity directly bypasses the linear factor that Bullet applies to forces
            // and impulses, so it is applied here.
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(f) * b->getLinearFactor());
            break;
    }
    if (runtime_->inWorld) b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    // Torque needs the real inertia; the body is constructed with none.
    PhysicsWorld::Get().EnsureBuilt(this);
    btRigidBody* b = runtime_->body.get();
    btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia: scale by the world inertia tensor.
    auto inertiaTimes = [&](const btVector3& v) {
        // Inverting the inverse tensor gives the inertia back. If an axis has zero inverse inertia
        // the matrix is singular, and the result is zero torque.
        btMatrix3x3 inv = b->getInvInertiaTensorWorld();
        return inv.determinant() != 0 ? inv.inverse() * v : btVector3(0, 0, 0);
    };
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: b->applyTorque(inertiaTimes(t)); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    if (runtime_->inWorld) b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    PhysicsWorld::Get().EnsureBuilt(this);
    btRigidBody* b = runtime_->body.get();
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    btVector3 force = ToBt(f);
    // Scaling by mass turns an acceleration into a force and a velocity change into an impulse, so
    // two Bullet calls cover four modes. The spin still depends on inertia.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) force *= mass_;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyForce(force, rel);
    else
        b->applyImpulse(force, rel);
    if (runtime_->inWorld) b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_) return;
    Vector3 com = worldCenterOfMass();
    // Lowering the origin only tilts the push upwards; distance and falloff use the real centre.
    Vector3 origin = center - Vector3(0, upwardsModifier, 0);
    Vector3 d = com - origin;
    float distance = math::Magnitude(com - center);
    if (radius > 0.f && distance > radius) return;
    // Linear falloff: force 100 at 5 m with radius 10 gives 50. A radius of zero or less means no
    // limit and no falloff.
    float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    Vector3 dir = math::SqrMagnitude(d) > 1e-8f ? math::Normalized(d) : Vector3(0, 1, 0);
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    if (!runtime_->inWorld || isKinematic_) return;
    btRigidBody* b = runtime_->body.get();
    // Velocities are cleared first, or the body would resume its old motion on waking.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (runtime_->inWorld) runtime_->body->activate(true);
}

// A body outside the world reports as sleeping.
bool Rigidbody::IsSleeping() const { return !runtime_->inWorld || !runtime_->body->isActive(); }

bool Rigidbody::isSimulated() const { return runtime_->inWorld; }

}  // namespace engine
