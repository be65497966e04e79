#pragma once
// Contacts copied out of Bullet after a step, and the Enter/Stay/Exit callbacks dispatched from
// that copy. A pair is two colliders; a callback goes to every active component of each
// collider's object and, when the collider belongs to a body on another object, of the body's
// object. Pairs that vanish because a collider was disabled get their Exit; a collider that
// no longer exists gets no call and causes none.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

class btCollisionDispatcher;
class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class GameObject;

class ContactBuffer {
public:
    // Reads the manifolds of solid pairs and the pair caches of the triggers' ghosts.
    // `step` is the world's count of steps before this one (bodies note when they were awake).
    void Collect(btDiscreteDynamicsWorld* world, btCollisionDispatcher* dispatcher,
                 const std::vector<Collider*>& triggers, std::int64_t step);
    void Dispatch();
    void Clear();
    size_t pairCount() const { return current_.size(); }
    // Solid manifolds whose points the last Collect read: only those with a listening side.
    size_t manifoldsRead() const { return manifoldsRead_; }

    // The physics world reports every Bullet object entering and leaving it, so the objects
    // whose side listens to collisions are known without looking at the others.
    void OnAdded(const btCollisionObject* object);
    void OnRemoved(const btCollisionObject* object);

    // Only points this close count as touching (Bullet keeps points a little apart too).
    static constexpr float kTouchDistance = 0.01f;

private:
    struct RawContact {
        ObjectId a = 0, b = 0;  // collider ids, a < b
        bool trigger = false;
        Vector3 point{0};
        Vector3 normalOnA{0};  // from b toward a
        float separation = 0;
        Vector3 impulseOnA{0};
        Vector3 relativeVelocityOfA{0};  // velocity of b minus velocity of a
    };
    struct Pair {
        ObjectId a = 0, b = 0;
        bool trigger = false;
        std::uint32_t first = 0, count = 0;  // RawContact range (solid pairs)
        bool operator<(const Pair& o) const;
        bool SameKey(const Pair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    };
    enum class Phase { Enter, Stay, Exit };
    void AddRaw(Collider* ca, Collider* cb, bool trigger, const Vector3& point, const Vector3& normalOnA,
                float separation, const Vector3& impulseOnA, const Vector3& relVelA);
    bool IsCollisionListener(const btCollisionObject* object) const;
    void RefreshListeners(btDiscreteDynamicsWorld* world);
    void DispatchPair(const Pair& pair, Phase phase);
    void DispatchSide(Collider* self, Collider* other, const Pair& pair, Phase phase, bool selfIsA);
    void FillCollision(Collider* self, Collider* other, const Pair& pair, Phase phase, bool selfIsA);

    // In-world solid objects whose side listens to collisions, sorted, as of listenersEpoch_.
    std::vector<const btCollisionObject*> collisionListeners_;
    std::uint64_t listenersEpoch_ = 0;
    size_t manifoldsRead_ = 0;
    std::vector<RawContact> raw_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<GameObject*> receivers_;
    Collision scratch_;
    bool dispatching_ = false;
};

}  // namespace engine
