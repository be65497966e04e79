/*
 * Copies the target's position plus an offset, in LateUpdate or in FixedUpdate according to
 * usePhysics, never in both.
 */
#include "game/world/FollowTarget.h"

#include "platform/physics/Rigidbody.h"

namespace game {

void FollowTarget::Awake() {
    // Measured once in world space, so the offset does not turn with the target when
    // followRotation is on.
    if (useOffset && targetToFollow) offset = transform()->position() - targetToFollow->position();
    rb = GetComponent<engine::Rigidbody>();
}

void FollowTarget::LateUpdate() {
    if (usePhysics || !targetToFollow) return;
    transform()->SetPosition(targetToFollow->position() + offset);
    if (followRotation) transform()->SetRotation(targetToFollow->rotation());
}

void FollowTarget::FixedUpdate() {
    if (!usePhysics || !targetToFollow || !rb) return;
    rb->MovePosition(targetToFollow->position() + offset);
}

}  // namespace game
