#pragma once
// What contact callbacks and queries report. Pointers in a Collision are valid for the duration
// of the callback; a RaycastHit holds weak references, so it may be kept.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0};
    // Points from the other collider toward this one.
    Vector3 normal{0};
    // Negative while the shapes overlap.
    float separation = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as seen from the object that receives the callback: every field describes the
// other side of the pair.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // null when the other collider is static
    GameObject* gameObject = nullptr;  // the rigidbody's object when there is one
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit
    // Velocity of the other body minus this one's, measured before the step that made contact.
    Vector3 relativeVelocity{0};
    // Impulse the solver applied to this side during the step.
    Vector3 impulse{0};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0.f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Transform* transform() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
