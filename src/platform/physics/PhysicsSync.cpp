// PhysicsWorld: game-code changes brought into Bullet before a step or query, and moved bodies written back.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

namespace {
// A kinematic body that jumps farther than this in one step is teleported, not swept.
constexpr float kTeleportDistance = 10.f;
}  // namespace

// ---- sync ----

void PhysicsWorld::ProcessPending() {
    for (int pass = 0; pass < 4 && !pendingResolve_.empty(); ++pass) {
        auto ids = std::move(pendingResolve_);
        pendingResolve_.clear();
        for (ObjectId id : ids) {
            Collider* c = LookupAs<Collider>(id);
            if (!c) continue;
            ColliderRuntime& rt = Access::Runtime(*c);
            rt.pendingResolve = false;
            if (rt.registered) Resolve(c);
        }
    }
    if (!dirtyColliders_.empty()) {
        auto ids = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (ObjectId id : ids) {
            Collider* c = LookupAs<Collider>(id);
            if (!c) continue;
            ColliderRuntime& rt = Access::Runtime(*c);
            rt.queuedDirty = false;
            if (!rt.registered) continue;
            if (rt.mode == ColliderMode::Static || rt.mode == ColliderMode::Trigger)
                AttachOwnObject(c, rt.mode == ColliderMode::Trigger ? rt.attached : nullptr);
            else if (rt.mode == ColliderMode::Compound && rt.attached)
                QueueDirty(rt.attached);
        }
    }
    if (!dirtyBodies_.empty()) {
        auto ids = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (ObjectId id : ids) {
            Rigidbody* rb = LookupAs<Rigidbody>(id);
            if (!rb) continue;
            BodyRuntime& rt = Access::Runtime(*rb);
            rt.queuedDirty = false;
            if (rt.registered) RebuildBody(rb);
        }
    }
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody* rb : bodies_) {
        BodyRuntime& rt = Access::Runtime(*rb);
        if (!rt.inWorld) continue;
        GameObject* g = rb->gameObject();
        if (g->layer != rt.tag.layer) {
            RemoveBodyFromWorld(rb);
            AddBodyToWorld(rb);
        }
        Transform* t = g->transform();
        std::uint64_t v = t->version();
        if (v == rt.seenVersion) continue;
        rt.seenVersion = v;
        if (!NearlyEqual(t->lossyScale(), rt.builtScale)) {
            QueueDirty(rb);
            continue;
        }
        btRigidBody* b = rt.body.get();
        btTransform target = BodyFrame(*t) * rt.comOffset;
        b->setWorldTransform(target);
        bool jump = (target.getOrigin() - b->getInterpolationWorldTransform().getOrigin()).length() > kTeleportDistance;
        // Game code moving a dynamic body teleports it; a kinematic body sweeps to its new place.
        if (!rt.tag.kinematic || jump) b->setInterpolationWorldTransform(target);
        b->activate(true);
        world_->updateSingleAabb(b);
        rt.movedAtStep = stepCount_;
    }
}

void PhysicsWorld::SyncOwnObject(Collider* c, bool moveOnly) {
    ColliderRuntime& rt = Access::Runtime(*c);
    Transform* t = c->transform();
    std::uint64_t v = t->version();
    if (v == rt.seenVersion) return;
    rt.seenVersion = v;
    if (!moveOnly) {
        if (FindBody(c) != rt.attached) {
            QueueResolve(c);
            return;
        }
        if (!NearlyEqual(t->lossyScale(), rt.builtScale)) {
            QueueDirty(c);
            return;
        }
    }
    if (!rt.object) return;
    // Set again where it was (an object following another that stands still), it has not moved.
    const btTransform pose = ColliderShapePose(*c);
    if (!(pose == rt.object->getWorldTransform())) rt.movedAtStep = stepCount_;
    rt.object->setWorldTransform(pose);
    if (rt.inWorld) world_->updateSingleAabb(rt.object.get());
}

void PhysicsWorld::SyncColliders() {
    for (Collider* c : colliders_) {
        ColliderRuntime& rt = Access::Runtime(*c);
        if (rt.mode == ColliderMode::Unresolved) continue;
        if (Access::ShapeSourceChanged(*c)) OnShapeChanged(c);
        switch (rt.mode) {
            case ColliderMode::Static:
            case ColliderMode::Trigger:
                if (rt.inWorld && c->gameObject()->layer != rt.tag.layer) {
                    RemoveOwnObjectFromWorld(c);
                    AddOwnObjectToWorld(c);
                }
                SyncOwnObject(c, false);
                break;
            case ColliderMode::Compound: {
                Rigidbody* rb = rt.attached;
                if (c->gameObject() == rb->gameObject()) break;  // moves with its body
                std::uint64_t v = c->transform()->version();
                if (v == rt.seenVersion) break;
                rt.seenVersion = v;
                if (FindBody(c) != rb) {
                    QueueResolve(c);
                    break;
                }
                btTransform local = BodyFrame(*rb->transform()).inverse() * ColliderShapePose(*c);
                if (!PoseNearlyEqual(local, rt.localPose) || !NearlyEqual(c->transform()->lossyScale(), rt.builtScale))
                    QueueDirty(rb);
                break;
            }
            case ColliderMode::Parked: {
                std::uint64_t v = c->transform()->version();
                if (v == rt.seenVersion) break;
                rt.seenVersion = v;
                if (FindBody(c) != rt.attached) QueueResolve(c);
                break;
            }
            default: break;
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    ProcessPending();
    SyncBodies();
    SyncColliders();
    ProcessPending();
}

// ---- step ----

void PhysicsWorld::WriteBackBodies() {
    // Parents first: a body below another body (a ragdoll's limbs) is placed relative to where its
    // parent has just been put.
    moved_.clear();
    bool nested = false;
    for (Rigidbody* rb : bodies_) {
        BodyRuntime& rt = Access::Runtime(*rb);
        if (!rt.inWorld || rt.tag.kinematic) continue;
        // A body that fell asleep during this step still moved in it.
        if (!rt.activeBeforeStep && !rt.body->isActive()) continue;
        int depth = 0;
        for (Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
        nested = nested || depth != (moved_.empty() ? depth : moved_.front().first);
        moved_.emplace_back(depth, rb);
    }
    if (nested)
        std::stable_sort(moved_.begin(), moved_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rb] : moved_) {
        BodyRuntime& rt = Access::Runtime(*rb);
        btTransform frame = rt.body->getWorldTransform() * rt.comOffset.inverse();
        Transform* t = rb->transform();
        t->SetPositionAndRotation(ToVec(frame.getOrigin()), ToQuat(frame.getRotation()));
        rt.seenVersion = t->version();
    }
}

void PhysicsWorld::AwakenTriggers(bool awake) {
    // Bullet tests a pair only when one side is awake: awake while their pairs are read, triggers
    // are tested against sleeping bodies as well, as they always were.
    for (Collider* c : triggers_)
        Access::Runtime(*c).object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
}

void PhysicsWorld::FollowRidingTriggers() {
    // Triggers riding on dynamic bodies move with them before their pairs are read.
    bool moved = false;
    for (Collider* c : triggers_) {
        ColliderRuntime& rt = Access::Runtime(*c);
        if (!rt.tag.rigidbody || rt.tag.rigidbody->isKinematic()) continue;
        std::uint64_t before = rt.seenVersion;
        SyncOwnObject(c, true);
        moved = moved || rt.seenVersion != before;
    }
    if (moved) broadphase_->calculateOverlappingPairs(dispatcher_.get());
}

}  // namespace engine
