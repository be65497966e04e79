/*
 * Keeps each enabled joint on the physics world's list and gives it a Bullet constraint while both
 * its bodies simulate. Enabling registers the joint; SyncJoints then compares every listed joint
 * with the state of its bodies and builds or withdraws the constraint. Being registered and being
 * in the world are separate states: a joint can stay listed for long without acting.
 */
#include "platform/physics/CharacterJoint.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

struct CharacterJoint::Runtime {
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool inWorld = false;
    bool registered = false;
};

CharacterJoint::CharacterJoint() = default;

// runtime_ is left null, so the copy starts unregistered and gets its own on Register.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingLimit(other.swingLimit),
      twistLimit(other.twistLimit) {}

CharacterJoint::~CharacterJoint() {
    if (runtime_ && runtime_->registered) PhysicsWorld::Get().Unregister(this);
}

bool CharacterJoint::isActing() const { return runtime_ && runtime_->inWorld; }

void CharacterJoint::OnEnable() { PhysicsWorld::Get().Register(this); }
void CharacterJoint::OnDisable() { PhysicsWorld::Get().Unregister(this); }

// ---- the physics world's side ----

using namespace physics_internal;

namespace {

// A frame at the joint whose X axis (the cone-twist constraint's twist axis) runs along `dir`.
btTransform JointFrame(const Vector3& at, Vector3 dir) {
    const float len = math::Magnitude(dir);
    // A zero axis falls back to local-up Y instead of dividing by zero.
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    btVector3 x = ToBt(dir);
    // The helper must not be parallel to x, or the cross product vanishes: for x = (0, 1, 0) it
    // switches to (1, 0, 0).
    btVector3 helper = std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0);
    btVector3 z = x.cross(helper).normalized();
    btVector3 y = z.cross(x);
    // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(at));
}

bool Simulated(Rigidbody* rb) {
    if (!rb || rb->isKinematic()) return false;
    BodyRuntime& rt = Access::Runtime(*rb);
    return rt.inWorld && rt.everBuilt;
}

}  // namespace

void PhysicsWorld::Register(CharacterJoint* j) {
    if (!j->runtime_) j->runtime_ = std::make_unique<CharacterJoint::Runtime>();
    if (j->runtime_->registered) return;
    j->runtime_->registered = true;
    joints_.push_back(j);
}

void PhysicsWorld::Unregister(CharacterJoint* j) {
    if (!j->runtime_ || !j->runtime_->registered) return;
    // The world holds a raw pointer to the constraint, so it must let go before the reset frees
    // it.
    RemoveJointFromWorld(j);
    j->runtime_->constraint.reset();
    j->runtime_->registered = false;
    std::erase(joints_, j);
}

void PhysicsWorld::RemoveJointFromWorld(CharacterJoint* j) {
    CharacterJoint::Runtime& rt = *j->runtime_;
    if (rt.inWorld && rt.constraint) world_->removeConstraint(rt.constraint.get());
    rt.inWorld = false;
}

// Withdraws the joints touching this body at either end but keeps them registered, so SyncJoints
// can build them again.
void PhysicsWorld::RemoveJointsOf(Rigidbody* rb) {
    for (CharacterJoint* j : joints_)
        if (j->runtime_->inWorld && (j->GetComponent<Rigidbody>() == rb || j->connectedBody.get() == rb))
            RemoveJointFromWorld(j);
}

void PhysicsWorld::SyncJoints() {
    for (CharacterJoint* j : joints_) {
        Rigidbody* own = j->GetComponent<Rigidbody>();
        Rigidbody* other = j->connectedBody.get();
        const bool acting = own && other && own != other && Simulated(own) && Simulated(other);
        CharacterJoint::Runtime& rt = *j->runtime_;
        if (!acting) {
            RemoveJointFromWorld(j);
            continue;
        }
        // An acting joint is left alone: changes to its anchor, axis or limits take effect when it
        // next starts acting.
        if (rt.inWorld) continue;
        // Built afresh each time it starts acting, around the pose of that moment.
        btRigidBody* a = Access::Runtime(*own).body.get();
        btRigidBody* b = Access::Runtime(*other).body.get();
        Transform* t = j->transform();
        btTransform joint = JointFrame(t->TransformPoint(j->anchor), t->TransformDirection(j->axis));
        // Both frames come from the same world pose, so swing and twist start at zero and the
        // limits are centred there.
        btTransform inA = a->getWorldTransform().inverse() * joint;
        btTransform inB = b->getWorldTransform().inverse() * joint;
        rt.constraint = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
        const float swing = std::max(j->swingLimit, 0.f) * math::Deg2Rad,
                    twist = std::max(j->twistLimit, 0.f) * math::Deg2Rad;
        // Equal swing spans make a round cone; the last three values are softness, bias and
        // relaxation.
        rt.constraint->setLimit(swing, swing, twist, 0.9f, 0.3f, 1.f);
        // The flag turns off collisions between the two linked bodies.
        world_->addConstraint(rt.constraint.get(), true);
        rt.inWorld = true;
        // Sleeping bodies would not respond to the new constraint until something else woke them.
        a->activate(true);
        b->activate(true);
    }
}

}  // namespace engine
