// PhysicsWorld: components registering, and the work their changes queue for the next sync.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

// ---- registration ----

void PhysicsWorld::Register(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.registered) return;
    // Set before QueueResolve, which ignores colliders that are not registered.
    rt.registered = true;
    rt.registryIndex = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    rt.mode = ColliderMode::Unresolved;
    // The attachment is decided in ProcessPending, by which time bodies enabled in the same frame
    // have registered as well.
    QueueResolve(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (!rt.registered) return;
    // Ids still waiting in the queues are left there; ProcessPending drops them when it finds the
    // collider unregistered. If it registers again before that, the waiting entry serves.
    Detach(c);
    int idx = rt.registryIndex;
    // The last collider fills the gap and takes over the index. The -1 comes afterwards, since c
    // may itself be the last.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(idx)] = last;
    Access::Runtime(*last).registryIndex = idx;
    colliders_.pop_back();
    rt.registryIndex = -1;
    rt.registered = false;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (rt.registered) return;
    rt.registered = true;
    rt.registryIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    rt.transform = rb->transform();
    // Entry i here belongs to bodies_[i], and SyncBodies reads both by one index, so the two lists
    // have to grow and shrink together.
    bodySync_.push_back({&rt, rb->gameObject(), rt.transform});
    rt.shapeDirty = true;
    QueueDirty(rb);
    // Colliders below may be parked, static or attached to a body higher up, and have to look for
    // their body again.
    QueueSubtree(rb);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (!rt.registered) return;
    RemoveBodyFromWorld(rb);
    int idx = rt.registryIndex;
    Rigidbody* last = bodies_.back();
    bodies_[static_cast<size_t>(idx)] = last;
    bodySync_[static_cast<size_t>(idx)] = bodySync_.back();
    Access::Runtime(*last).registryIndex = idx;
    bodies_.pop_back();
    bodySync_.pop_back();
    rt.registryIndex = -1;
    rt.registered = false;
    // Its colliders leave the simulation with it (they park until it is enabled again).
    for (Collider* m : rt.members) QueueResolve(m);
}

void PhysicsWorld::Forget(Rigidbody* rb) {
    Unregister(rb);
    BodyRuntime& rt = Access::Runtime(*rb);
    // A copy, because Detach erases each collider from rt.members during the loop.
    auto members = rt.members;
    for (Collider* m : members) {
        // Clears the collider's pointer to this body, which Unregister alone leaves in place.
        Detach(m);
        if (Access::Runtime(*m).registered) QueueResolve(m);
    }
    rt.members.clear();
    rt.colliders.clear();
}

void PhysicsWorld::QueueSubtree(Rigidbody* rb) {
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(false)) QueueResolve(c);
}

void PhysicsWorld::QueueResolve(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.pendingResolve || !rt.registered) return;
    rt.pendingResolve = true;
    // Ids are queued instead of pointers, so a collider destroyed before the next sync is looked
    // up as null and skipped.
    pendingResolve_.push_back(c->GetInstanceID());
}

void PhysicsWorld::QueueDirty(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    // Set even when the collider is already queued, since a rebuild in between may have cleared
    // it.
    rt.shapeDirty = true;
    if (rt.queuedDirty) return;
    rt.queuedDirty = true;
    dirtyColliders_.push_back(c->GetInstanceID());
}

void PhysicsWorld::QueueDirty(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    // EnsureBuilt reads this flag to decide whether the body needs a sync before use.
    rt.shapeDirty = true;
    if (rt.queuedDirty) return;
    rt.queuedDirty = true;
    dirtyBodies_.push_back(rb->GetInstanceID());
}

void PhysicsWorld::OnShapeChanged(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    // The shape of a compound member is rebuilt by RebuildBody, which sees the dirty flag, so only
    // the body is queued. Other colliders go through AttachOwnObject.
    if (rt.mode == ColliderMode::Compound && rt.attached) {
        rt.shapeDirty = true;
        QueueDirty(rt.attached);
    } else {
        QueueDirty(c);
    }
}

void PhysicsWorld::OnModeChanged(Collider* c) {
    // Leaves the mode Unresolved, so Resolve attaches the collider anew even if it arrives at the
    // same mode.
    Detach(c);
    QueueResolve(c);
}

void PhysicsWorld::OnMaterialChanged(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.object) {
        rt.object->setFriction(c->material().friction);
        rt.object->setRestitution(c->material().bounciness);
    }
    // The body's surface values come from its first shaped collider, so they are worked out again
    // there.
    if (rt.mode == ColliderMode::Compound && rt.attached) ApplyBodySettings(rt.attached);
}

void PhysicsWorld::OnBodySettingsChanged(Rigidbody* rb) { ApplyBodySettings(rb); }

void PhysicsWorld::OnKinematicChanged(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    // Nothing is built or simulated yet, so the settings are enough; RebuildBody applies them
    // again later.
    if (!rt.registered || !rt.everBuilt) {
        ApplyBodySettings(rb);
        return;
    }
    btRigidBody* b = rt.body.get();
    // Read before the calls below, because a rebuild wakes a dynamic body.
    bool wasSleeping = !b->isActive();
    // Colliders that attach this frame join first; a rebuild that already happened then is enough.
    ProcessPending();
    // The tag holds the state last applied to Bullet. If ProcessPending has rebuilt the body, the
    // two already agree and a second rebuild is spared.
    if (rt.tag.kinematic != rb->isKinematic()) RebuildBody(rb);
    if (rb->isKinematic()) {
        // Closes any gap between the two poses, from which Bullet would otherwise derive a
        // velocity for the kinematic body.
        b->setInterpolationWorldTransform(b->getWorldTransform());
    } else {
        // The motion it had as a kinematic body carries on, unless it was standing still.
        if (wasSleeping) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
        }
        b->activate(true);
    }
}

void PhysicsWorld::EnsureBuilt(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    // Any waiting collider counts, because it is not known before Resolve which body it will join.
    if (rt.registered && (rt.shapeDirty || !pendingResolve_.empty())) ProcessPending();
}

void PhysicsWorld::RefilterAll() {
    // Bullet filters a pair when it forms and then keeps it, so objects are taken out and added
    // again to have their pairs filtered anew. Neither bodies_ nor colliders_ changes during these
    // loops.
    for (Rigidbody* rb : bodies_) {
        if (!Access::Runtime(*rb).inWorld) continue;
        RemoveBodyFromWorld(rb);
        AddBodyToWorld(rb);
    }
    for (Collider* c : colliders_) {
        if (!Access::Runtime(*c).inWorld) continue;
        RemoveOwnObjectFromWorld(c);
        AddOwnObjectToWorld(c);
    }
}

}  // namespace engine
