/*
 * Turns trigger contacts into destruction. Start makes sure the object has a body and a trigger,
 * and OnTriggerEnter then tries to release a waiting piece first and to demolish a solid object
 * second, counting what it did.
 */
#include "platform/destruction/DestructionActivator.h"

#include "platform/core/GameObject.h"
#include "platform/destruction/DebrisPiece.h"
#include "platform/destruction/Rigid.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

// Adds only what is missing: an existing body keeps its settings, and an existing trigger means
// the radius is not used.
void DestructionActivator::Start() {
    // A body makes it meet static buildings too (two bodiless colliders never meet).
    if (!GetComponent<Rigidbody>()) {
        auto* rb = gameObject()->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
    }
    bool hasTrigger = false;
    for (Collider* c : GetComponents<Collider>()) hasTrigger = hasTrigger || c->isTrigger();
    if (!hasTrigger) {
        auto* sphere = gameObject()->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(true);
    }
}

void DestructionActivator::OnTriggerEnter(Collider* other) {
    if (activatePieces) {
        if (auto* piece = other->GetComponent<DebrisPiece>(); piece && piece->state() == DebrisState::Inactive) {
            Vector3 away = math::Normalized(piece->transform()->position() - transform()->position());
            auto* root = piece->GetComponentInParent<RigidRoot>(true);
            // Goes through the root when there is one, and releases the piece directly otherwise.
            bool released =
                root ? root->Activate(piece, away * pushSpeed) : piece->Release(away * pushSpeed, Vector3(0));
            if (released) ++activations_;
            // A waiting piece ends the contact even if its release failed, so a Rigid above it is
            // not demolished by the same touch. Pieces in other states fall through to that check.
            return;
        }
    }
    if (demolishRigids) {
        if (auto* rigid = other->GetComponentInParent<Rigid>(); rigid && !rigid->isDemolished()) {
            rigid->Demolish();
            ++demolitions_;
        }
    }
}

}  // namespace engine
