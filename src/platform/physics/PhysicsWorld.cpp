#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/loop/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

namespace {

// Triggers are read from their own ghosts' pair caches (ContactBuffer); the world's pass skips them.
bool gDispatchingGhostPairs = false;

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (!gDispatchingGhostPairs) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
            b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
            return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// A kinematic body that jumps farther than this in one step is teleported, not swept.
constexpr float kTeleportDistance = 10.f;

bool NearlyEqual(const Vector3& a, const Vector3& b) {
    Vector3 d = glm::abs(a - b);
    float tol = 1e-5f * std::max({1.f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    return d.x <= tol && d.y <= tol && d.z <= tol;
}

bool PoseNearlyEqual(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    return std::fabs(a.getRotation().dot(b.getRotation())) > 1.f - 1e-6f;
}

Rigidbody* FindBody(const Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

// The queues hold ids taken from objects of type T, and ids are never reused.
template <class T>
T* LookupAs(ObjectId id) {
    return static_cast<T*>(ObjectRegistry::Lookup(id));
}

}  // namespace

namespace physics_internal {
void SetDispatchingGhostPairs(bool on) { gDispatchingGhostPairs = on; }
}  // namespace physics_internal

struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) && (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        if ((a->kind == ObjectKind::Body && !a->solid) || (b->kind == ObjectKind::Body && !b->solid)) return false;
        if (a->rigidbody && a->rigidbody == b->rigidbody) return false;  // parts of one body
        if (!CollisionMatrix::Collides(a->layer, b->layer)) return false;
        if (a->kind == ObjectKind::Trigger || b->kind == ObjectKind::Trigger) return a->rigidbody || b->rigidbody;
        bool aDynamic = a->kind == ObjectKind::Body && !a->kinematic;
        bool bDynamic = b->kind == ObjectKind::Body && !b->kinematic;
        return aDynamic || bDynamic;
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components that outlive static teardown can still unregister.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    gDeactivationTime = sleep_.seconds;
    CreateBulletWorld();
    Engine::Get().AddHook(FramePhase::PhysicsStep, 0, [this](float dt) { Step(dt); }, "physics");
    Engine::Get().AddResetHandler([this] { Reset(); });
}

void PhysicsWorld::CreateBulletWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Sleeping and static objects keep their boxes; what moves is updated explicitly.
    world_->setForceUpdateAllAabbs(false);
}

void PhysicsWorld::DestroyBulletWorld() {
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    filter_.reset();
    ghostCallback_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::Reset() {
    // Whatever is still registered (normally nothing: the world's objects are gone) moves over.
    for (Rigidbody* rb : bodies_) RemoveBodyFromWorld(rb);
    for (Collider* c : colliders_) RemoveOwnObjectFromWorld(c);
    contacts_.Clear();
    DestroyBulletWorld();
    gravity_ = Vector3(0, -9.81f, 0);
    sleep_ = SleepSettings{};
    gDeactivationTime = sleep_.seconds;
    CollisionMatrix::Reset();
    Physics::queriesHitTriggers = true;
    CreateBulletWorld();
    for (Rigidbody* rb : bodies_) QueueDirty(rb);
    for (Collider* c : colliders_) {
        if (Access::Runtime(*c).mode == ColliderMode::Static || Access::Runtime(*c).mode == ColliderMode::Trigger) QueueDirty(c);
    }
    stepCount_ = 0;
    lastStepSeconds_ = 0;
    lastDispatchSeconds_ = 0;
}

void PhysicsWorld::SetSleepSettings(const SleepSettings& s) {
    sleep_ = s;
    gDeactivationTime = s.seconds;
    for (Rigidbody* rb : bodies_) ApplyBodySettings(rb);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* rb : bodies_) ApplyBodySettings(rb);
}

// ---- counters ----

int PhysicsWorld::bodyCount() const {
    int n = 0;
    for (Rigidbody* rb : bodies_) n += Access::Runtime(*rb).inWorld ? 1 : 0;
    return n;
}

int PhysicsWorld::dynamicBodyCount() const {
    int n = 0;
    for (Rigidbody* rb : bodies_) n += Access::Runtime(*rb).inWorld && !rb->isKinematic() ? 1 : 0;
    return n;
}

int PhysicsWorld::activeBodyCount() const {
    int n = 0;
    for (Rigidbody* rb : bodies_) {
        BodyRuntime& rt = Access::Runtime(*rb);
        n += rt.inWorld && !rb->isKinematic() && rt.body->isActive() ? 1 : 0;
    }
    return n;
}

int PhysicsWorld::collisionObjectCount() const { return world_->getNumCollisionObjects(); }

// ---- registration ----

void PhysicsWorld::Register(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.registered) return;
    rt.registered = true;
    rt.registryIndex = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    rt.mode = ColliderMode::Unresolved;
    QueueResolve(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (!rt.registered) return;
    Detach(c);
    int idx = rt.registryIndex;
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
    rt.shapeDirty = true;
    QueueDirty(rb);
    QueueSubtree(rb);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (!rt.registered) return;
    RemoveBodyFromWorld(rb);
    int idx = rt.registryIndex;
    Rigidbody* last = bodies_.back();
    bodies_[static_cast<size_t>(idx)] = last;
    Access::Runtime(*last).registryIndex = idx;
    bodies_.pop_back();
    rt.registryIndex = -1;
    rt.registered = false;
    // Its colliders leave the simulation with it (they park until it is enabled again).
    for (Collider* m : rt.members) QueueResolve(m);
}

void PhysicsWorld::Forget(Rigidbody* rb) {
    Unregister(rb);
    BodyRuntime& rt = Access::Runtime(*rb);
    auto members = rt.members;
    for (Collider* m : members) {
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
    pendingResolve_.push_back(c->GetInstanceID());
}

void PhysicsWorld::QueueDirty(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    rt.shapeDirty = true;
    if (rt.queuedDirty) return;
    rt.queuedDirty = true;
    dirtyColliders_.push_back(c->GetInstanceID());
}

void PhysicsWorld::QueueDirty(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    rt.shapeDirty = true;
    if (rt.queuedDirty) return;
    rt.queuedDirty = true;
    dirtyBodies_.push_back(rb->GetInstanceID());
}

void PhysicsWorld::OnShapeChanged(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.mode == ColliderMode::Compound && rt.attached) {
        rt.shapeDirty = true;
        QueueDirty(rt.attached);
    } else {
        QueueDirty(c);
    }
}

void PhysicsWorld::OnModeChanged(Collider* c) {
    Detach(c);
    QueueResolve(c);
}

void PhysicsWorld::OnMaterialChanged(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.object) {
        rt.object->setFriction(c->material().friction);
        rt.object->setRestitution(c->material().bounciness);
    }
    if (rt.mode == ColliderMode::Compound && rt.attached) ApplyBodySettings(rt.attached);
}

void PhysicsWorld::OnBodySettingsChanged(Rigidbody* rb) { ApplyBodySettings(rb); }

void PhysicsWorld::OnKinematicChanged(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (!rt.registered || !rt.everBuilt) {
        ApplyBodySettings(rb);
        return;
    }
    btRigidBody* b = rt.body.get();
    bool wasSleeping = !b->isActive();
    for (Collider* c : rt.colliders)
        if (Access::Runtime(*c).build.dependsOnMotion) Access::Runtime(*c).shapeDirty = true;
    RebuildBody(rb);
    if (rb->isKinematic()) {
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
    if (rt.registered && (rt.shapeDirty || !pendingResolve_.empty())) ProcessPending();
}

void PhysicsWorld::RefilterAll() {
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

// ---- attachment ----

void PhysicsWorld::Resolve(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    Rigidbody* rb = FindBody(c);
    ColliderMode mode;
    if (rb && !Access::Runtime(*rb).registered) mode = ColliderMode::Parked;
    else if (c->isTrigger()) mode = ColliderMode::Trigger;
    else if (rb) mode = ColliderMode::Compound;
    else mode = ColliderMode::Static;
    if (mode == rt.mode && rb == rt.attached) return;
    Detach(c);
    rt.mode = mode;
    rt.attached = rb;
    rt.seenVersion = c->transform()->version();
    if (rb) Access::Runtime(*rb).members.push_back(c);
    switch (mode) {
        case ColliderMode::Compound: QueueDirty(rb); break;
        case ColliderMode::Trigger:
        case ColliderMode::Static: AttachOwnObject(c, mode == ColliderMode::Trigger ? rb : nullptr); break;
        default: break;
    }
}

void PhysicsWorld::Detach(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    RemoveOwnObjectFromWorld(c);
    if (Rigidbody* rb = rt.attached) {
        BodyRuntime& brt = Access::Runtime(*rb);
        std::erase(brt.members, c);
        if (rt.mode == ColliderMode::Compound) {
            // The body must not keep a shape that is about to go: take it out until it is rebuilt.
            RemoveBodyFromWorld(rb);
            brt.body->setCollisionShape(brt.emptyShape.get());
            brt.compound.reset();
            brt.colliders.clear();
            if (brt.registered) QueueDirty(rb);
        }
    }
    rt.attached = nullptr;
    rt.mode = ColliderMode::Unresolved;
}

void PhysicsWorld::RebuildShape(Collider* c, bool forDynamicBody) {
    ColliderRuntime& rt = Access::Runtime(*c);
    rt.build.Clear();
    Vector3 scale = c->transform()->lossyScale();
    Access::BuildShape(*c, rt.build, scale, forDynamicBody);
    rt.builtScale = scale;
    rt.builtForDynamic = forDynamicBody;
    rt.shapeDirty = false;
    Access::OnShapeBuilt(*c);
}

void PhysicsWorld::AttachOwnObject(Collider* c, Rigidbody* rideOn) {
    ColliderRuntime& rt = Access::Runtime(*c);
    RemoveOwnObjectFromWorld(c);
    if (rt.shapeDirty || !rt.build.shape || !NearlyEqual(rt.builtScale, c->transform()->lossyScale()) || rt.builtForDynamic)
        RebuildShape(c, false);
    if (!rt.build.shape) return;  // nothing to collide with yet (a mesh collider without a mesh)
    bool trigger = rt.mode == ColliderMode::Trigger;
    bool isGhost = rt.object && rt.object->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
    if (!rt.object || isGhost != trigger) {
        if (trigger) rt.object = std::make_unique<btPairCachingGhostObject>();
        else rt.object = std::make_unique<btCollisionObject>();
    }
    btCollisionObject* o = rt.object.get();
    o->setCollisionShape(rt.build.shape.get());
    o->setWorldTransform(ColliderShapePose(*c));
    o->setCollisionFlags(trigger ? (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                 : btCollisionObject::CF_STATIC_OBJECT);
    o->setFriction(c->material().friction);
    o->setRestitution(c->material().bounciness);
    rt.tag = ObjectTag{trigger ? ObjectKind::Trigger : ObjectKind::Static, c, rideOn, c->gameObject()->layer, false, true};
    o->setUserPointer(&rt.tag);
    rt.seenVersion = c->transform()->version();
    AddOwnObjectToWorld(c);
}

void PhysicsWorld::AddOwnObjectToWorld(Collider* c) {
    ColliderRuntime& rt = Access::Runtime(*c);
    if (rt.inWorld || !rt.object) return;
    bool trigger = rt.mode == ColliderMode::Trigger;
    rt.tag.layer = c->gameObject()->layer;
    world_->addCollisionObject(rt.object.get(), trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter);
    // Static objects sleep like Bullet's own static bodies; triggers stay awake so their pairs are
    // always tested.
    rt.object->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    rt.inWorld = true;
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
    if (rt.triggerIndex >= 0) {
        Collider* last = triggers_.back();
        triggers_[static_cast<size_t>(rt.triggerIndex)] = last;
        Access::Runtime(*last).triggerIndex = rt.triggerIndex;
        triggers_.pop_back();
        rt.triggerIndex = -1;
    }
}

// ---- bodies ----

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    RemoveBodyFromWorld(rb);
    btRigidBody* b = rt.body.get();
    Transform* t = rb->transform();
    btTransform frame = BodyFrame(*t);
    btTransform toLocal = frame.inverse();
    bool dynamic = !rb->isKinematic();
    b->setCollisionShape(rt.emptyShape.get());
    rt.compound.reset();
    rt.colliders.clear();
    for (Collider* c : rt.members) {
        ColliderRuntime& crt = Access::Runtime(*c);
        if (crt.mode != ColliderMode::Compound) continue;
        bool motionMismatch = crt.build.dependsOnMotion && crt.builtForDynamic != dynamic;
        if (crt.shapeDirty || !crt.build.shape || motionMismatch || !NearlyEqual(crt.builtScale, c->transform()->lossyScale()))
            RebuildShape(c, dynamic);
        crt.localPose = toLocal * ColliderShapePose(*c);
        crt.seenVersion = c->transform()->version();
        if (crt.build.shape) rt.colliders.push_back(c);
    }
    if (rt.colliders.empty()) {
        rt.comOffset = btTransform::getIdentity();
    } else if (rt.colliders.size() == 1) {
        // One shape: the body sits on it, so no compound is needed.
        ColliderRuntime& crt = Access::Runtime(*rt.colliders[0]);
        rt.comOffset = crt.localPose;
        b->setCollisionShape(crt.build.shape.get());
    } else {
        btVector3 com(0, 0, 0);
        float total = 0;
        for (Collider* c : rt.colliders) {
            ColliderRuntime& crt = Access::Runtime(*c);
            float w = std::max(crt.build.volume, 1e-6f);
            com += crt.localPose.getOrigin() * w;
            total += w;
        }
        com /= total;
        rt.comOffset = btTransform(btQuaternion::getIdentity(), com);
        btTransform fromCom = rt.comOffset.inverse();
        rt.compound = std::make_unique<btCompoundShape>(rt.colliders.size() > 8, static_cast<int>(rt.colliders.size()));
        for (Collider* c : rt.colliders) {
            ColliderRuntime& crt = Access::Runtime(*c);
            rt.compound->addChildShape(fromCom * crt.localPose, crt.build.shape.get());
        }
        b->setCollisionShape(rt.compound.get());
    }
    rt.builtScale = t->lossyScale();
    btTransform pose = frame * rt.comOffset;
    bool keepKinematicMotion = rt.everBuilt && !dynamic;
    b->setWorldTransform(pose);
    if (!keepKinematicMotion) b->setInterpolationWorldTransform(pose);
    rt.tag = ObjectTag{ObjectKind::Body, nullptr, rb, rb->gameObject()->layer, !dynamic, !rt.colliders.empty()};
    b->setUserPointer(&rt.tag);
    ApplyBodySettings(rb);
    rt.shapeDirty = false;
    rt.seenVersion = t->version();
    bool first = !rt.everBuilt;
    rt.everBuilt = true;
    if (!rt.registered) return;
    AddBodyToWorld(rb);
    // A new kinematic body rests until something moves it; everything else wakes.
    if (first && !dynamic) b->forceActivationState(ISLAND_SLEEPING);
    else if (dynamic) b->activate(true);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    btRigidBody* b = rt.body.get();
    bool kinematic = rb->isKinematic();
    rt.tag.kinematic = kinematic;
    if (kinematic) {
        b->setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 marks a body static; keep it kinematic so Bullet derives its velocity from its motion.
        b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (!rt.colliders.empty()) b->getCollisionShape()->calculateLocalInertia(rb->mass(), inertia);
        b->setMassProps(rb->mass(), inertia);
        b->setCollisionFlags(b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    b->updateInertiaTensor();
    b->setDamping(1.f - std::exp(-rb->drag()), 1.f - std::exp(-rb->angularDrag()));
    RigidbodyConstraints c = rb->constraints();
    using RC = RigidbodyConstraints;
    b->setLinearFactor(btVector3(HasConstraint(c, RC::FreezePositionX) ? 0.f : 1.f, HasConstraint(c, RC::FreezePositionY) ? 0.f : 1.f,
                                 HasConstraint(c, RC::FreezePositionZ) ? 0.f : 1.f));
    b->setAngularFactor(btVector3(HasConstraint(c, RC::FreezeRotationX) ? 0.f : 1.f, HasConstraint(c, RC::FreezeRotationY) ? 0.f : 1.f,
                                  HasConstraint(c, RC::FreezeRotationZ) ? 0.f : 1.f));
    b->setSleepingThresholds(sleep_.linearSpeed, sleep_.angularSpeed);
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(rb->useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
    if (!rt.colliders.empty()) {
        const PhysicMaterial& m = rt.colliders[0]->material();
        b->setFriction(m.friction);
        b->setRestitution(m.bounciness);
    }
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (rt.inWorld) return;
    rt.tag.layer = rb->gameObject()->layer;
    world_->addRigidBody(rt.body.get());
    rt.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* rb) {
    BodyRuntime& rt = Access::Runtime(*rb);
    if (!rt.inWorld) return;
    world_->removeRigidBody(rt.body.get());
    rt.inWorld = false;
}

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
            else if (rt.mode == ColliderMode::Compound && rt.attached) QueueDirty(rt.attached);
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
    rt.object->setWorldTransform(ColliderShapePose(*c));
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

void PhysicsWorld::Step(float dt) {
    if (stepping_) return;
    stepping_ = true;
    auto t0 = std::chrono::steady_clock::now();
    SyncTransforms();
    for (Rigidbody* rb : bodies_) {
        BodyRuntime& rt = Access::Runtime(*rb);
        if (!rt.inWorld) continue;
        rt.activeBeforeStep = rt.body->isActive();
        rt.preStepVelocity = rt.body->getLinearVelocity();
    }
    // Exactly one step of exactly dt: no substeps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    FollowRidingTriggers();
    contacts_.Collect(world_.get(), dispatcher_.get(), triggers_);
    ++stepCount_;
    auto t1 = std::chrono::steady_clock::now();
    lastStepSeconds_ = std::chrono::duration<double>(t1 - t0).count();
    stepping_ = false;
    contacts_.Dispatch();
    lastDispatchSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
}

// ---- internal helpers ----

namespace physics_internal {

ColliderRuntime& Access::Runtime(Collider& c) { return *c.runtime_; }
BodyRuntime& Access::Runtime(Rigidbody& rb) { return *rb.runtime_; }
bool Access::HasRuntime(const Collider& c) { return c.runtime_ != nullptr; }
bool Access::HasRuntime(const Rigidbody& rb) { return rb.runtime_ != nullptr; }
void Access::BuildShape(const Collider& c, ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody) {
    c.BuildShape(out, worldScale, forDynamicBody);
}
Vector3 Access::ShapeCenter(const Collider& c) { return c.ShapeCenter(); }
bool Access::ShapeSourceChanged(const Collider& c) { return c.ShapeSourceChanged(); }
void Access::OnShapeBuilt(Collider& c) { c.OnShapeBuilt(); }

btTransform ColliderShapePose(const Collider& c) {
    Transform* t = c.transform();
    return MakePose(t->TransformPoint(Access::ShapeCenter(c)), t->rotation());
}

btTransform BodyFrame(const Transform& t) { return MakePose(t.position(), t.rotation()); }

Collider* ColliderOf(const btCollisionObject* object, int index) {
    ObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->kind != ObjectKind::Body) return tag->collider;
    BodyRuntime& rt = Access::Runtime(*tag->rigidbody);
    if (rt.colliders.empty()) return nullptr;
    if (rt.compound && index >= 0 && static_cast<size_t>(index) < rt.colliders.size()) return rt.colliders[static_cast<size_t>(index)];
    return rt.colliders[0];
}

}  // namespace physics_internal

}  // namespace engine
