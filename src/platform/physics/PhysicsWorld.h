#pragma once
// The one physics world of the process: a Bullet world (dbvt broadphase, sleeping on) stepped
// exactly once per fixed step with exactly the fixed step, from the loop's PhysicsStep phase.
// Each step: pending changes from game code reach Bullet, Bullet steps, dynamic bodies write
// their Transforms, contacts are copied into a buffer, and trigger and collision callbacks are
// dispatched from that buffer (never from inside Bullet). Engine::ResetAll starts it afresh.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/ContactBuffer.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btCollisionObject;

namespace engine {

class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
namespace physics_internal {
struct BodyRuntime;
}  // namespace physics_internal

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // One fixed step of `dt` seconds.
    void Step(float dt);
    // Makes every change made by game code since the last step visible to Bullet (queries call it).
    void SyncTransforms();
    // A fresh Bullet world; components still registered are put back into it.
    void Reset();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);

    // A body falls asleep once it, and everything touching it, stayed below both speeds for
    // `seconds`; a sleeping body costs (almost) nothing until something wakes it.
    struct SleepSettings {
        float seconds = 0.5f;
        float linearSpeed = 0.25f;  // m/s
        float angularSpeed = 0.4f;  // rad/s
    };
    const SleepSettings& sleepSettings() const { return sleep_; }
    void SetSleepSettings(const SleepSettings& settings);

    // Counters for tests and benchmarks.
    int bodyCount() const;  // rigid bodies in the simulation (dynamic and kinematic)
    int dynamicBodyCount() const;
    int activeBodyCount() const;  // awake dynamic bodies
    int collisionObjectCount() const;
    int triggerCount() const { return static_cast<int>(triggers_.size()); }
    std::int64_t stepCount() const { return stepCount_; }
    // Sync, Bullet step and contact copy of the last step, in seconds.
    double lastStepSeconds() const { return lastStepSeconds_; }
    // Trigger and collision callbacks of the last step, in seconds.
    double lastDispatchSeconds() const { return lastDispatchSeconds_; }
    size_t lastContactPairCount() const { return contacts_.pairCount(); }
    // Solid manifolds whose contact points the last step copied (only pairs with a listening side).
    size_t lastManifoldsRead() const { return contacts_.manifoldsRead(); }

    // Internal: components and queries.
    void Register(Collider* c);
    void Unregister(Collider* c);
    void OnShapeChanged(Collider* c);
    void OnModeChanged(Collider* c);
    void OnMaterialChanged(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    // A Rigidbody going away: its colliders let go of it.
    void Forget(Rigidbody* rb);
    void OnBodySettingsChanged(Rigidbody* rb);
    void OnKinematicChanged(Rigidbody* rb);
    void Register(CharacterJoint* j);
    void Unregister(CharacterJoint* j);
    // Builds what is pending for this body now (forces applied right after creation need mass).
    void EnsureBuilt(Rigidbody* rb);
    void RefilterAll();
    btDiscreteDynamicsWorld* bulletWorld() const { return world_.get(); }
    btCollisionDispatcher* dispatcher() const { return dispatcher_.get(); }

private:
    PhysicsWorld();
    ~PhysicsWorld() = delete;
    void CreateBulletWorld();
    void DestroyBulletWorld();
    void ProcessPending();
    void SyncBodies();
    void SyncColliders();
    void SyncOwnObject(Collider* c, bool teleportOnly);
    // Keeps the collider on polledColliders_ exactly while its mode needs looking at each step.
    void UpdatePolling(Collider* c);
    void Resolve(Collider* c);
    void Detach(Collider* c);
    void AttachOwnObject(Collider* c, Rigidbody* rideOn);
    void RebuildShape(Collider* c, bool forDynamicBody);
    void RebuildBody(Rigidbody* rb);
    void ApplyBodySettings(Rigidbody* rb);
    void AddBodyToWorld(Rigidbody* rb);
    void RemoveBodyFromWorld(Rigidbody* rb);
    void AddOwnObjectToWorld(Collider* c);
    void RemoveOwnObjectFromWorld(Collider* c);
    void QueueResolve(Collider* c);
    void QueueDirty(Collider* c);
    void QueueDirty(Rigidbody* rb);
    void QueueSubtree(Rigidbody* rb);
    // Bullet's own list of moving bodies is walked, not ours: only awake bodies reach their
    // runtime and Transform.
    void NoteAwakeBodies();
    void WriteBackBodies();
    // Joints act while both their bodies simulate; a body leaving the world lets go of its joints.
    void SyncJoints();
    void RemoveJointFromWorld(CharacterJoint* j);
    void RemoveJointsOf(Rigidbody* rb);
    void FollowRidingTriggers();
    // Triggers sleep between steps (no box update for one that did not move) and wake for the contact copy.
    void AwakenTriggers(bool awake);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    struct PairFilter;
    std::unique_ptr<PairFilter> filter_;

    std::vector<Collider*> colliders_;  // enabled colliders
    // Those whose transform or shape source can change what Bullet holds: every one but the
    // parts of a body on the body's own object (they move with it).
    std::vector<Collider*> polledColliders_;
    std::vector<Rigidbody*> bodies_;  // enabled rigidbodies
    // Beside each of bodies_, what the sync before a step reads of it, so that the memory can be
    // asked for a few bodies ahead: thousands of resting pieces are looked at every step.
    struct BodySyncEntry {
        physics_internal::BodyRuntime* runtime;
        GameObject* gameObject;
        Transform* transform;
    };
    std::vector<BodySyncEntry> bodySync_;
    std::vector<Collider*> triggers_;      // colliders whose ghost is in the world
    std::vector<CharacterJoint*> joints_;  // enabled joints
    std::vector<ObjectId> pendingResolve_;
    std::vector<ObjectId> dirtyColliders_;
    std::vector<ObjectId> dirtyBodies_;
    std::vector<physics_internal::BodyRuntime*> awakeBeforeStep_;        // dynamic bodies awake as the step began
    std::vector<std::pair<int, physics_internal::BodyRuntime*>> moved_;  // write-back: (hierarchy depth, body)
    ContactBuffer contacts_;
    Vector3 gravity_{0, -9.81f, 0};
    SleepSettings sleep_;
    std::int64_t stepCount_ = 0;
    double lastStepSeconds_ = 0;
    double lastDispatchSeconds_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
