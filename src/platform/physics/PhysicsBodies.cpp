// PhysicsWorld: a body built from its colliders (one shape, or a compound around the centre of mass) and its settings.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

// ---- bodies ----

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    // The body stays out of the world while its shape, mass and flags change. This also removes
    // its joints.
    RemoveBodyFromWorld(rb);
    btRigidBody* b = rt.body.get();
    Transform* t = rb->transform();
    btTransform frame = BodyFrame(*t);
    btTransform toLocal = frame.inverse();
    bool dynamic = !rb->isKinematic();
    // Done before the compound is freed and before RebuildShape can free a member's shape, since
    // the body may point at either.
    b->setCollisionShape(rt.emptyShape.get());
    rt.compound.reset();
    rt.colliders.clear();
    for (Collider* c : rt.members) {
        ColliderRuntime& crt = Access::Runtime(*c);
        if (crt.mode != ColliderMode::Compound) continue;
        // Only shapes that differ between moving and static use are rebuilt when the body switches
        // between kinematic and dynamic; others are kept.
        bool motionMismatch = crt.build.dependsOnMotion && crt.builtForDynamic != dynamic;
        if (crt.shapeDirty || !crt.build.shape || motionMismatch ||
            !NearlyEqual(crt.builtScale, c->transform()->lossyScale()))
            RebuildShape(c, dynamic);
        // SyncColliders later compares against this pose to notice a child collider that has
        // shifted within the body.
        crt.localPose = toLocal * ColliderShapePose(*c);
        crt.seenVersion = c->transform()->version();
        // A collider that yields no shape, such as a mesh collider without a mesh, stays a member
        // but is left out here.
        if (crt.build.shape) rt.colliders.push_back(c);
    }
    if (rt.colliders.empty()) {
        rt.comOffset = btTransform::getIdentity();
    } else if (rt.colliders.size() == 1) {
        // One shape: the body sits on it, so no compound is needed.
        ColliderRuntime& crt = Access::Runtime(*rt.colliders[0]);
        // The Bullet body takes over the pose of the shape, rotation included. With the frame at
        // (5,0,0) and the shape at (0,1,0) in it, both unrotated, the Bullet body sits at (5,1,0).
        rt.comOffset = crt.localPose;
        b->setCollisionShape(crt.build.shape.get());
    } else {
        btVector3 com(0, 0, 0);
        float total = 0;
        for (Collider* c : rt.colliders) {
            ColliderRuntime& crt = Access::Runtime(*c);
            // The floor keeps the total above zero when shapes report no volume.
            float w = std::max(crt.build.volume, 1e-6f);
            com += crt.localPose.getOrigin() * w;
            total += w;
        }
        // Volumes 1 and 3 at x = 0 and x = 4 give a centre at x = 3, so the children end up at -3
        // and +1 around it.
        com /= total;
        rt.comOffset = btTransform(btQuaternion::getIdentity(), com);
        btTransform fromCom = rt.comOffset.inverse();
        // From nine children on, the compound keeps a bounding box tree to search them.
        rt.compound = std::make_unique<btCompoundShape>(rt.colliders.size() > 8, static_cast<int>(rt.colliders.size()));
        for (Collider* c : rt.colliders) {
            ColliderRuntime& crt = Access::Runtime(*c);
            // The child order must stay that of rt.colliders, because ColliderOf turns a child
            // index straight into an entry there.
            rt.compound->addChildShape(fromCom * crt.localPose, crt.build.shape.get());
        }
        b->setCollisionShape(rt.compound.get());
    }
    // WriteBackBodies uses the inverse to get from the Bullet pose back to the Transform.
    rt.comOffsetInverse = rt.comOffset.inverse();
    rt.awakeAtStep = -1;
    rt.builtScale = t->lossyScale();
    btTransform pose = frame * rt.comOffset;
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. Leaving the former alone lets a rebuild in mid-motion keep that velocity.
    bool keepKinematicMotion = rt.everBuilt && !dynamic;
    b->setWorldTransform(pose);
    if (!keepKinematicMotion) b->setInterpolationWorldTransform(pose);
    rt.tag = ObjectTag{ObjectKind::Body, nullptr, rb, rb->gameObject()->layer, !dynamic, !rt.colliders.empty()};
    rt.tag.body = &rt;
    b->setUserPointer(&rt.tag);
    // Needs the new shape for the inertia and the new tag for the kinematic flag. It must also
    // precede AddBodyToWorld, because Bullet lists a body as non-static or not when it is added.
    ApplyBodySettings(rb);
    rt.shapeDirty = false;
    rt.seenVersion = t->version();
    rt.movedAtStep = stepCount_;
    bool first = !rt.everBuilt;
    rt.everBuilt = true;
    if (!rt.registered) return;
    AddBodyToWorld(rb);
    // A new kinematic body rests until something moves it; everything else wakes.
    if (first && !dynamic)
        b->forceActivationState(ISLAND_SLEEPING);
    else if (dynamic)
        b->activate(true);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    btRigidBody* b = rt.body.get();
    bool kinematic = rb->isKinematic();
    rt.tag.kinematic = kinematic;
    if (kinematic) {
        b->setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 marks a body static; keep it kinematic so Bullet derives its velocity from its motion.
        b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without shapes the inertia stays zero, which Bullet treats as a body that torque cannot
        // turn.
        if (!rt.colliders.empty()) b->getCollisionShape()->calculateLocalInertia(rb->mass(), inertia);
        b->setMassProps(rb->mass(), inertia);
        b->setCollisionFlags(b->getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    // Brings the world-space inertia in line with the new mass properties and the current
    // rotation.
    b->updateInertiaTensor();
    // Bullet multiplies velocity by (1 - damping)^dt, so this form yields exp(-drag * dt). Drag 1
    // becomes damping 0.632, and half a second leaves 0.607 of the speed.
    b->setDamping(1.f - std::exp(-rb->drag()), 1.f - std::exp(-rb->angularDrag()));
    RigidbodyConstraints c = rb->constraints();
    using RC = RigidbodyConstraints;
    b->setLinearFactor(btVector3(HasConstraint(c, RC::FreezePositionX) ? 0.f : 1.f,
                                 HasConstraint(c, RC::FreezePositionY) ? 0.f : 1.f,
                                 HasConstraint(c, RC::FreezePositionZ) ? 0.f : 1.f));
    b->setAngularFactor(btVector3(HasConstraint(c, RC::FreezeRotationX) ? 0.f : 1.f,
                                  HasConstraint(c, RC::FreezeRotationY) ? 0.f : 1.f,
                                  HasConstraint(c, RC::FreezeRotationZ) ? 0.f : 1.f));
    b->setSleepingThresholds(sleep_.linearSpeed, sleep_.angularSpeed);
    // Without this flag Bullet would overwrite the body's gravity with the world's when the body
    // is added, and useGravity would have no effect.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet turns the acceleration into a force with the current mass, so this follows
    // setMassProps.
    b->setGravity(rb->useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
    if (!rt.colliders.empty()) {
        // A Bullet body has one friction and one restitution, so the first shaped collider sets
        // them for the whole compound.
        const PhysicMaterial& m = rt.colliders[0]->material();
        b->setFriction(m.friction);
        b->setRestitution(m.bounciness);
    }
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (rt.inWorld) return;
    // SyncBodies compares the object's layer with this copy and adds the body again when they
    // differ.
    rt.tag.layer = rb->gameObject()->layer;
    world_->addRigidBody(rt.body.get());
    rt.inWorld = true;
    contacts_.OnAdded(rt.body.get());
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (!rt.inWorld) return;
    // Joints go first, because Bullet constraints refer to the bodies they connect.
    RemoveJointsOf(rb);
    world_->removeRigidBody(rt.body.get());
    rt.inWorld = false;
    contacts_.OnRemoved(rt.body.get());
}

}  // namespace engine
