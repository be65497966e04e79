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

// Transform::SetPositionAndRotation, to the bit, with the parent's inverse placement worked out
// once for all the bodies under one parent (a building's pieces) instead of once a body.
class ParentInverse {
public:
    void PlaceIn(Transform* t, const Vector3& worldPosition, const Quaternion& worldRotation) {
        Transform* p = t->parent();
        if (!p) {
            t->SetLocalPosition(worldPosition);
            t->SetLocalRotation(worldRotation);
            return;
        }
        if (p != parent_ || p->version() != version_) {
            parent_ = p;
            version_ = p->version();
            worldToLocal_ = glm::inverse(p->localToWorldMatrix());
            rotationInverse_ = glm::inverse(p->rotation());
        }
        t->SetLocalPosition(Vector3(worldToLocal_ * Vector4(worldPosition, 1.f)));
        t->SetLocalRotation(rotationInverse_ * worldRotation);
    }

private:
    const Transform* parent_ = nullptr;
    std::uint64_t version_ = 0;
    Matrix4 worldToLocal_{1};
    Quaternion rotationInverse_{1, 0, 0, 0};
};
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
    // Far enough ahead for the memory to answer, near enough to stay in the cache.
    constexpr size_t kAhead = 8;
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const BodySyncEntry& next = bodySync_[i + kAhead];
            __builtin_prefetch(&next.runtime->tag);
            __builtin_prefetch(&next.runtime->seenVersion);
            __builtin_prefetch(&next.gameObject->layer);
            next.transform->PrefetchVersion();
        }
        Rigidbody* rb = bodies_[i];
        BodyRuntime& rt = *bodySync_[i].runtime;
        if (!rt.inWorld) continue;
        GameObject* g = bodySync_[i].gameObject;
        if (g->layer != rt.tag.layer) {
            RemoveBodyFromWorld(rb);
            AddBodyToWorld(rb);
        }
        Transform* t = bodySync_[i].transform;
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
    for (size_t i = 0; i < polledColliders_.size(); ++i) {
        Collider* c = polledColliders_[i];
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

void PhysicsWorld::NoteAwakeBodies() {
    awakeBeforeStep_.clear();
    const btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody* b = moving[i];
        const ObjectTag* tag = TagOf(b);
        if (!b->isActive() || !tag || !tag->body) continue;
        BodyRuntime& rt = *tag->body;
        rt.awakeAtStep = stepCount_;
        if (b->isKinematicObject()) continue;
        rt.preStepVelocity = b->getLinearVelocity();
        awakeBeforeStep_.push_back(&rt);
    }
}

void PhysicsWorld::WriteBackBodies() {
    // Parents first: a body below another body (a ragdoll's limbs) is placed relative to where its
    // parent has just been put.
    moved_.clear();
    bool nested = false;
    auto add = [&](BodyRuntime* rt) {
        int depth = 0;
        for (Transform* t = rt->transform->parent(); t; t = t->parent()) ++depth;
        nested = nested || depth != (moved_.empty() ? depth : moved_.front().first);
        moved_.emplace_back(depth, rt);
    };
    const btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody* b = moving[i];
        const ObjectTag* tag = TagOf(b);
        if (b->isActive() && !b->isKinematicObject() && tag && tag->body) add(tag->body);
    }
    // A body that fell asleep during this step still moved in it.
    for (BodyRuntime* rt : awakeBeforeStep_)
        if (!rt->body->isActive()) add(rt);
    if (nested)
        std::stable_sort(moved_.begin(), moved_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ParentInverse parent;
    for (auto& [depth, body] : moved_) {
        BodyRuntime& rt = *body;
        btTransform frame = rt.body->getWorldTransform() * rt.comOffsetInverse;
        Transform* t = rt.transform;
        parent.PlaceIn(t, ToVec(frame.getOrigin()), ToQuat(frame.getRotation()));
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
