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

// Triggers' ghosts, and only they, join the broadphase in the sensor group (AddOwnObjectToWorld):
// the proxies tell without a look at the objects behind them.
bool HasTrigger(const btBroadphasePair& pair) {
    return ((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) &
            btBroadphaseProxy::SensorTrigger) != 0;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (!gDispatchingGhostPairs) {
        if (HasTrigger(pair)) return;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A trigger's pair nobody hears of is not tested: the enemy's own trigger capsule holds its
    // limbs all level long, a penetration search each step.
    const ObjectTag* ta = TagOf(a);
    const ObjectTag* tb = TagOf(b);
    if (ta && tb && !TagListens(ta, kListensTrigger) && !TagListens(tb, kListensTrigger)) return;
    // A trigger's pair tested before whose sides have both stood still since: the test would
    // find what it found (a trigger resting in a sleeping body costs a penetration search).
    if (pair.m_algorithm && !MayHaveMoved(a) && !MayHaveMoved(b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

namespace physics_internal {
void SetDispatchingGhostPairs(bool on) { gDispatchingGhostPairs = on; }

bool MayHaveMoved(const btCollisionObject* object) {
    const ObjectTag* tag = TagOf(object);
    if (!tag) return true;
    const std::int64_t step = PhysicsWorld::Get().stepCount();
    if (tag->kind == ObjectKind::Body) {
        const BodyRuntime& rt = Access::Runtime(*tag->rigidbody);
        return rt.awakeAtStep == step || rt.body->isActive() || rt.movedAtStep == step;
    }
    return !tag->collider || Access::Runtime(*tag->collider).movedAtStep == step;
}
}  // namespace physics_internal

struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Two objects of the static group (static colliders, kinematic bodies) never pair: most
        // pairs the broadphase offers (a standing building's pieces) end here, on the proxies.
        constexpr int kPairing = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger;
        if (!((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & kPairing)) return false;
        const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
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
    Engine::Get().AddHook(
        FramePhase::PhysicsStep, 0, [this](float dt) { Step(dt); }, "physics");
    Engine::Get().AddResetHandler([this] { Reset(); });
}

void PhysicsWorld::CreateBulletWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Pairs are found once a step, the moved boxes against the rest tree against tree, not one
    // query per moved box as it moves (most of what moves is debris, pieces next to pieces).
    broadphase_->m_deferedcollide = true;
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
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
        if (Access::Runtime(*c).mode == ColliderMode::Static || Access::Runtime(*c).mode == ColliderMode::Trigger)
            QueueDirty(c);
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
    // Bullet's own list of what can move holds every body in the world but the static ones.
    const btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    int n = 0;
    for (int i = 0; i < moving.size(); ++i) n += moving[i]->isActive() && !moving[i]->isKinematicObject() ? 1 : 0;
    return n;
}

int PhysicsWorld::collisionObjectCount() const { return world_->getNumCollisionObjects(); }

void PhysicsWorld::Step(float dt) {
    if (stepping_) return;
    stepping_ = true;
    auto t0 = std::chrono::steady_clock::now();
    SyncTransforms();
    SyncJoints();
    NoteAwakeBodies();
    // Exactly one step of exactly dt: no substeps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    FollowRidingTriggers();
    AwakenTriggers(true);
    contacts_.Collect(world_.get(), dispatcher_.get(), triggers_, stepCount_);
    AwakenTriggers(false);
    ++stepCount_;
    auto t1 = std::chrono::steady_clock::now();
    lastStepSeconds_ = std::chrono::duration<double>(t1 - t0).count();
    stepping_ = false;
    contacts_.Dispatch();
    lastDispatchSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
}

}  // namespace engine
