/*
 * Switches a character between animated and physics-driven by flipping the kinematic flag on a
 * list of bodies gathered in Awake. Start makes them kinematic and ToggleActivateRagdoll(true)
 * frees them; AddForceToCharacter has to come after that, since a kinematic body ignores impulses.
 * The two authoring commands search the children afresh instead of using the list.
 */
#include "game/world/ActivateRagdoll.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void ActivateRagdoll::Awake() {
    rigidbodies.clear();
    for (engine::Rigidbody* rb : GetComponentsInChildren<engine::Rigidbody>()) rigidbodies.push_back(rb);
    anim = GetComponentInChildren<engine::Animator>(true);
}

void ActivateRagdoll::Start() { ToggleActivateRagdoll(false); }

void ActivateRagdoll::ToggleActivateRagdoll(bool activate) {
    for (auto& rb : rigidbodies)
        if (rb) rb->SetKinematic(!activate);
    // Deactivating only makes the bodies kinematic again: the new parent and the disabled animator
    // stay as activation left them.
    if (!activate) return;
    if (parentToObjectOnActivate && parentObject)
        for (auto& child : childrenToParent)
            if (child) child->SetParent(parentObject.get(), true);
    if (anim) anim->SetEnabled(false);
}

void ActivateRagdoll::AddForceToCharacter(float forwardForce, float upwardForce) {
    for (auto& rb : rigidbodies) {
        if (!rb) continue;
        rb->AddForce(engine::Vector3(0, 1, 0) * upwardForce, engine::ForceMode::Impulse);
        rb->AddForce(engine::Vector3(0, 0, 1) * forwardForce, engine::ForceMode::Impulse);
    }
}

void ActivateRagdoll::RemoveRagdolls() {
    for (engine::Rigidbody* rb : GetComponentsInChildren<engine::Rigidbody>(true)) engine::Object::Destroy(rb);
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) engine::Object::Destroy(c);
    rigidbodies.clear();
}

void ActivateRagdoll::ChangeAllRigidBodyMass() {
    for (engine::Rigidbody* rb : GetComponentsInChildren<engine::Rigidbody>(true)) rb->SetMass(30.f);
}

}  // namespace game
