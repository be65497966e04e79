// PhysicsWorld: which body a collider belongs to, and the own objects of static colliders and triggers.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

// ---- attachment ----

void PhysicsWorld::Resolve(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    Rigidbody* rb = FindBody(c);
    ColliderMode mode;
    // Tested first, so that solid colliders and triggers alike leave the simulation while their
    // body is not registered.
    if (rb && !Access::Runtime(*rb).registered)
        mode = ColliderMode::Parked;
    else if (c->isTrigger())
        mode = ColliderMode::Trigger;
    else if (rb)
        mode = ColliderMode::Compound;
    else
        mode = ColliderMode::Static;
    // The mode chosen above is never Unresolved, so a collider that has been through Detach always
    // passes this test and is attached again.
    if (mode == rt.mode && rb == rt.attached) return;
    // Detach undoes the old attachment by reading the old mode and body, so it has to run before
    // they are overwritten.
    Detach(c);
    rt.mode = mode;
    rt.attached = rb;
    rt.seenVersion = c->transform()->version();
    UpdatePolling(c);
    // Triggers and parked colliders are listed too. Unregister and Forget find them through this
    // list, while RebuildBody skips those that are not Compound.
    if (rb) Access::Runtime(*rb).members.push_back(c);
    switch (mode) {
        // Only queued: ProcessPending rebuilds bodies after resolving colliders, so several
        // colliders joining one body cost a single rebuild.
        case ColliderMode::Compound: QueueDirty(rb); break;
        case ColliderMode::Trigger:
        case ColliderMode::Static: AttachOwnObject(c, mode == ColliderMode::Trigger ? rb : nullptr); break;
        default: break;
    }
}

void PhysicsWorld::Detach(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    // Does nothing for a collider without an object in the world, so Detach may be called in any
    // mode and more than once.
    RemoveOwnObjectFromWorld(c);
    if (Rigidbody* rb = rt.attached) {
        BodyRuntime& brt = Access::Runtime(*rb);
        std::erase(brt.members, c);
        if (rt.mode == ColliderMode::Compound) {
            // The body must not keep a shape that is about to go: take it out until it is rebuilt.
            RemoveBodyFromWorld(rb);
            // Bullet holds a plain pointer to the shape, which is either the compound or the
            // collider's own shape. The swap has to come before either is freed.
            brt.body->setCollisionShape(brt.emptyShape.get());
            brt.compound.reset();
            brt.colliders.clear();
            // An unregistered body is not queued here; Register queues it when it comes back.
            if (brt.registered) QueueDirty(rb);
        }
    }
    rt.attached = nullptr;
    rt.mode = ColliderMode::Unresolved;
    // With the mode now Unresolved this takes the collider off the polled list, even when
    // Unregister calls while registered is still true.
    UpdatePolling(c);
}

void PhysicsWorld::UpdatePolling(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    // A solid collider on the body's own object keeps its place in the body, so SyncColliders has
    // nothing to look for unless its shape source can change.
    bool movesWithItsBody = rt.mode == ColliderMode::Compound && rt.attached &&
                            c->gameObject() == rt.attached->gameObject() && !Access::HasShapeSource(*c);
    bool polled = rt.registered && rt.mode != ColliderMode::Unresolved && !movesWithItsBody;
    // An index of 0 or more is what marks membership, so nothing happens when the list already
    // agrees.
    if (polled == (rt.polledIndex >= 0)) return;
    if (polled) {
        rt.polledIndex = static_cast<int>(polledColliders_.size());
        polledColliders_.push_back(c);
        return;
    }
    // The last entry fills the gap: removing index 1 of five moves entry 4 to slot 1. If c is
    // itself the last, the lines below first write its own index back, so -1 has to be stored at
    // the end.
    Collider* last = polledColliders_.back();
    polledColliders_[static_cast<size_t>(rt.polledIndex)] = last;
    Access::Runtime(*last).polledIndex = rt.polledIndex;
    polledColliders_.pop_back();
    rt.polledIndex = -1;
}

void PhysicsWorld::RebuildShape(Collider* c, bool forDynamicBody) {
    ColliderRuntime& rt = Access::Runtime(*c);
    // Frees the old shape, so the caller must first have taken whatever uses it out of the world,
    // as AttachOwnObject and RebuildBody do.
    rt.build.Clear();
    Vector3 scale = c->transform()->lossyScale();
    Access::BuildShape(*c, rt.build, scale, forDynamicBody);
    // Kept so that later syncs can tell a change of scale, which needs a new shape, from a plain
    // move.
    rt.builtScale = scale;
    rt.builtForDynamic = forDynamicBody;
    rt.shapeDirty = false;
    Access::OnShapeBuilt(*c);
}

void PhysicsWorld::AttachOwnObject(Collider* c, Rigidbody* rideOn) {
    ColliderRuntime& rt = Access::Runtime(*c);
    // The shape and even the object may be replaced below, and Bullet must not hold either of them
    // then.
    RemoveOwnObjectFromWorld(c);
    // A shape built for a dynamic body is not reused here, for example when the collider has just
    // left such a body.
    if (rt.shapeDirty || !rt.build.shape || !NearlyEqual(rt.builtScale, c->transform()->lossyScale()) ||
        rt.builtForDynamic)
        RebuildShape(c, false);
    if (!rt.build.shape) return;  // nothing to collide with yet (a mesh collider without a mesh)
    bool trigger = rt.mode == ColliderMode::Trigger;
    // Triggers need a ghost object, which collects its overlapping pairs. The existing object is
    // kept unless the collider has switched between solid and trigger.
    bool isGhost = rt.object && rt.object->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
    if (!rt.object || isGhost != trigger) {
        if (trigger)
            rt.object = std::make_unique<btPairCachingGhostObject>();
        else
            rt.object = std::make_unique<btCollisionObject>();
    }
    btCollisionObject* o = rt.object.get();
    o->setCollisionShape(rt.build.shape.get());
    o->setWorldTransform(ColliderShapePose(*c));
    // Without contact response a trigger still overlaps other objects but pushes nothing.
    o->setCollisionFlags(trigger ? (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                 : btCollisionObject::CF_STATIC_OBJECT);
    o->setFriction(c->material().friction);
    o->setRestitution(c->material().bounciness);
    rt.tag =
        ObjectTag{trigger ? ObjectKind::Trigger : ObjectKind::Static, c, rideOn, c->gameObject()->layer, false, true};
    o->setUserPointer(&rt.tag);
    // The pose is up to date now, so the next SyncOwnObject skips this collider until its
    // transform changes again.
    rt.seenVersion = c->transform()->version();
    AddOwnObjectToWorld(c);
}

void PhysicsWorld::AddOwnObjectToWorld(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.inWorld || !rt.object) return;
    bool trigger = rt.mode == ColliderMode::Trigger;
    // The layer is read afresh on every add, which is why a layer change is handled by removing
    // the object and adding it again.
    rt.tag.layer = c->gameObject()->layer;
    // Being added counts as a move, so the pairs of the object are tested in the coming step even
    // if it stands still.
    rt.movedAtStep = stepCount_;
    world_->addCollisionObject(rt.object.get(),
                               trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter);
    // Static objects and triggers sleep like Bullet's own static bodies, so a step leaves their boxes
    // in the broadphase alone; what the game moves is updated by SyncOwnObject, and triggers are woken
    // while their pairs are tested (AwakenTriggers).
    rt.object->forceActivationState(ISLAND_SLEEPING);
    rt.inWorld = true;
    contacts_.OnAdded(rt.object.get());
    if (trigger) {
        rt.triggerIndex = static_cast<int>(triggers_.size());
        triggers_.push_back(c);
    }
}

void PhysicsWorld::RemoveOwnObjectFromWorld(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (!rt.inWorld) return;
    world_->removeCollisionObject(rt.object.get());
    rt.inWorld = false;
    contacts_.OnRemoved(rt.object.get());
    // The index decides and not the mode, so the entry goes whatever the mode is by now. The last
    // trigger fills the gap, and -1 is written last in case c was that trigger.
    if (rt.triggerIndex >= 0) {
        Collider* last = triggers_.back();
        triggers_[static_cast<size_t>(rt.triggerIndex)] = last;
        Access::Runtime(*last).triggerIndex = rt.triggerIndex;
        triggers_.pop_back();
        rt.triggerIndex = -1;
    }
}

}  // namespace engine
