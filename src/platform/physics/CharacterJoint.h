#pragma once
// A ragdoll's joint (a neck, a shoulder, a hip): holds the Rigidbody on this object to
// `connectedBody` at `anchor` (a point in this object's space) and lets it turn about the joint
// only so far: `swingLimit` degrees away from `axis` (in this object's space, along the limb)
// and `twistLimit` degrees about it. The joint acts while both bodies simulate (a kinematic
// ragdoll is posed by its animation); its limits are centred on the pose the two bodies have
// when it starts acting. Bodies held by a joint do not collide with each other.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btTypedConstraint;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class CharacterJoint final : public Component {
public:
    CharacterJoint();
    // A copy is unbuilt and holds to the same connected body (a template's copy is re-pointed).
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;
    const char* TypeName() const override { return "CharacterJoint"; }
    ENGINE_REFERENCES(Component, connectedBody)

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0};
    Vector3 axis{0, 1, 0};
    float swingLimit = 45.f;  // degrees
    float twistLimit = 20.f;  // degrees

    // Whether the joint is acting in the simulation now.
    bool isActing() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    struct Runtime;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
