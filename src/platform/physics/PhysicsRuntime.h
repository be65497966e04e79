#pragma once
// Internal to the physics library: the Bullet objects behind colliders and bodies, and the
// conversions between engine and Bullet maths. Game code never includes this.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_internal {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToQuat(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakePose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

enum class ObjectKind : std::uint8_t { Static, Trigger, Body };

struct BodyRuntime;

// The user pointer of every Bullet object the engine creates. The pointers are valid while the
// object is in the Bullet world (components take their objects out before they go away).
struct ObjectTag {
    ObjectKind kind = ObjectKind::Static;
    Collider* collider = nullptr;    // Static and Trigger
    Rigidbody* rigidbody = nullptr;  // Body, and the body a Trigger rides on
    int layer = 0;
    bool kinematic = false;
    bool solid = true;            // Body: has at least one shape
    BodyRuntime* body = nullptr;  // Body: the runtime this tag belongs to
    // Which contact listener bits the object's side has (ContactBuffer), worked out at this
    // ListenerEpoch (platform/core/ListenerEpoch.h); 0 is never current. A tag is made anew when its body or
    // collider is rebuilt.
    mutable std::uint64_t listensEpoch = 0;
    mutable std::uint8_t listens = 0;
};

struct ShapeBuild {
    std::unique_ptr<btStridingMeshInterface> triangles;  // what a triangle-mesh shape points into
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.f;            // m³ at the built scale, weights the centre of mass
    bool dependsOnMotion = false;  // differs between moving and static use (triangle meshes)
    void Clear() {
        shape.reset();
        triangles.reset();
        volume = 0.f;
        dependsOnMotion = false;
    }
};

enum class ColliderMode : std::uint8_t {
    Unresolved,  // enabled, attachment not yet decided
    Static,      // own collision object, no body
    Trigger,     // own ghost object (riding on `attached` when set)
    Compound,    // a shape of `attached`
    Parked,      // its body is disabled: out of the simulation
};

struct ColliderRuntime {
    ShapeBuild build;
    Vector3 builtScale{0};
    bool builtForDynamic = false;
    bool shapeDirty = true;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger
    ObjectTag tag;
    ColliderMode mode = ColliderMode::Unresolved;
    Rigidbody* attached = nullptr;
    bool inWorld = false;         // `object` is in the Bullet world
    bool registered = false;      // enabled: listed by the physics world
    bool pendingResolve = false;  // queued for attachment
    bool queuedDirty = false;     // queued for a shape rebuild
    int registryIndex = -1;
    int triggerIndex = -1;
    int polledIndex = -1;  // in PhysicsWorld's list of colliders looked at before each step
    std::uint64_t seenVersion = ~0ull;
    std::int64_t movedAtStep = -1;  // Static and Trigger: the step whose contacts first see its current pose
    btTransform localPose = btTransform::getIdentity();  // Compound: pose in the body frame
};

struct BodyRuntime {
    std::unique_ptr<btRigidBody> body;
    Transform* transform = nullptr;  // the body's own, known once it registers
    std::unique_ptr<btCollisionShape> emptyShape;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> members;                      // every collider attached to this body, in any mode
    std::vector<Collider*> colliders;                    // the shaped solid members, in compound child order
    btTransform comOffset = btTransform::getIdentity();  // body frame -> Bullet body
    btTransform comOffsetInverse = btTransform::getIdentity();
    Vector3 builtScale{1};
    ObjectTag tag;
    bool inWorld = false;
    bool registered = false;
    bool shapeDirty = true;
    bool queuedDirty = false;
    bool everBuilt = false;
    int registryIndex = -1;
    std::uint64_t seenVersion = ~0ull;
    std::int64_t movedAtStep = -1;  // the last step before which game code placed it or rebuilt it
    // The step whose start found this body awake, and (dynamic bodies) its velocity then. A
    // dynamic body asleep at the start of a step stood still (falling asleep zeroes the velocity).
    std::int64_t awakeAtStep = -1;
    btVector3 preStepVelocity{0, 0, 0};
};

// Friend access to the components' runtime state.
struct Access {
    static ColliderRuntime& Runtime(Collider& c);
    static BodyRuntime& Runtime(Rigidbody& rb);
    static bool HasRuntime(const Collider& c);
    static bool HasRuntime(const Rigidbody& rb);
    static void BuildShape(const Collider& c, ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody);
    static Vector3 ShapeCenter(const Collider& c);
    static bool ShapeSourceChanged(const Collider& c);
    static bool HasShapeSource(const Collider& c);
    static void OnShapeBuilt(Collider& c);
};

// World pose of the collider's shape (its centre applied, no scale).
btTransform ColliderShapePose(const Collider& c);
// Body frame of a Rigidbody: its Transform's world position and rotation.
btTransform BodyFrame(const Transform& t);
// The collider a contact point on `object` belongs to (`index` is the point's shape index).
Collider* ColliderOf(const btCollisionObject* object, int index);
// The first Rigidbody on the collider's object or above it (enabled or not).
Rigidbody* FindBody(const Collider* c);
bool NearlyEqual(const Vector3& a, const Vector3& b);
bool PoseNearlyEqual(const btTransform& a, const btTransform& b);
// Looks up an id taken from an object of type T (ids are never reused, so a live object under
// it is that object).
template <class T>
T* LookupAs(std::uint64_t id) {
    return static_cast<T*>(ObjectRegistry::Lookup(id));
}
// While on, the dispatcher also runs pairs that involve a trigger's ghost.
void SetDispatchingGhostPairs(bool on);
// The object may have moved since its pairs were last tested: a body awake before or after this
// step or placed by game code for it, a static object or trigger placed or added for it.
bool MayHaveMoved(const btCollisionObject* object);
// A contact is worth copying when a component on either side would hear of it (the bit is
// kListensTrigger or kListensCollision): on the collider's object or on its body's; for a whole
// Bullet object, on a body's own object or any of its colliders' objects.
bool Listens(const Collider* c, std::uint8_t bit);
bool TagListens(const ObjectTag* tag, std::uint8_t bit);
inline ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine::physics_internal
