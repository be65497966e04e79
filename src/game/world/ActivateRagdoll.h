#pragma once
// Turns the enemy's model into a ragdoll for the finishing punch: its part bodies go from
// kinematic to simulated and are launched with an impulse.
#include <vector>

#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Rigidbody;
class Animator;
}  // namespace engine

namespace game {

class ActivateRagdoll : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ActivateRagdoll)
    ENGINE_REFERENCES(engine::MonoBehaviour, parentObject, childrenToParent, rigidbodies, anim)
    bool parentToObjectOnActivate = false;
    engine::Ref<engine::Transform> parentObject;
    std::vector<engine::Ref<engine::Transform>> childrenToParent;

    void Awake() override;
    void Start() override;
    void ToggleActivateRagdoll(bool activate);
    // An impulse of `upwardForce` along world up, then of `forwardForce` along world forward, on every body.
    void AddForceToCharacter(float forwardForce, float upwardForce);
    // Authoring commands.
    void RemoveRagdolls();
    void ChangeAllRigidBodyMass();

    const std::vector<engine::Ref<engine::Rigidbody>>& bodies() const { return rigidbodies; }

private:
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    engine::Ref<engine::Animator> anim;
};

// A marker without fields or behaviour.
class AddForceOnActivate : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(AddForceOnActivate)
};

}  // namespace game
