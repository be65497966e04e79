/*
 * Prepares a building in a start-up coroutine and smashes it at the first accepted trigger
 * contact. StartUpSequence collects the bodies or initialises the pieces, depending on
 * demolitionType, and finds the animator; OnTriggerEnter works with whatever is ready by then.
 * Both share _swapped, which goes from false to true once, so that a smash during start-up is not
 * undone by the later hiding step. ScatterFrom supplies the velocity of each piece in the swap
 * variant.
 */
#include "game/world/SwapToVoxelOnEnter.h"

#include "game/audio/SFXManager.h"
#include "game/world/DebrisSightKeeper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/destruction/Rigid.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/sdk/Haptics.h"

namespace game {

void SwapToVoxelOnEnter::Start() { StartCoroutine(StartUpSequence()); }

engine::Routine SwapToVoxelOnEnter::StartUpSequence() {
    // Done before the first wait, so a smash in the opening moments already finds its bodies
    // listed.
    if (demolitionType == DemolitionType::DemolishOnEnter) {
        destructionBodies.clear();
        for (engine::Rigid* body : GetComponentsInChildren<engine::Rigid>(true)) {
            destructionBodies.push_back(body);
            body->Initialize();
        }
    }
    co_await engine::WaitForSeconds(0.2);
    anim = GetComponentInChildren<engine::Animator>();
    if (demolitionType == DemolitionType::DemolishOnEnter || dontSwapJustPlaySFX) co_return;
    if (destructionRoot) destructionRoot->Initialize();
    // The pieces stay visible while they initialise, then wait hidden for the smash.
    co_await engine::WaitForSeconds(0.2);
    // A building smashed in these first moments keeps its pieces on show.
    if (voxelVersion && !_swapped) voxelVersion->SetActive(false);
}

std::function<engine::Vector3(const engine::Vector3&)> SwapToVoxelOnEnter::ScatterFrom(
    const engine::Collider* smasher) const {
    // An empty function, not one that returns zero vectors, stands for no scatter.
    if (scatterSideSpeed == 0.f && scatterForwardSpeed == 0.f) return {};
    // Ahead is where the smasher is going: its body's motion when it flies (the launched enemy
    // tumbles, so its facing says nothing), else its facing (the monster runs on rails).
    engine::Vector3 f = smasher->transform()->forward();
    if (const engine::Rigidbody* body = smasher->attachedRigidbody(); body && !body->isKinematic()) {
        engine::Vector3 v = body->velocity();
        // Compares squared horizontal speed, so a body at 1 m/s or slower, or one moving only
        // vertically, falls back to its facing.
        if (v.x * v.x + v.z * v.z > 1.f) f = v;
    }
    const engine::Vector3 ahead = engine::math::Normalized(engine::Vector3(f.x, 0, f.z));
    // Perpendicular to ahead in the ground plane: ahead (0, 0, 1) gives right (1, 0, 0).
    const engine::Vector3 right(ahead.z, 0, -ahead.x);
    const engine::Vector3 origin = smasher->transform()->position();
    // Local copies let the lambda capture plain values instead of this, so it does not depend on
    // the component's lifetime.
    const float side = scatterSideSpeed, forward = scatterForwardSpeed;
    return [=](const engine::Vector3& piece) {
        float toTheRight = glm::dot(piece - origin, right);
        // With side 3, forward 5 and ahead along z, a piece at x = 2 from the origin gets (3, 0,
        // 5) and one at x = -2 gets (-3, 0, 5). A piece exactly on the line goes right.
        return right * (toTheRight >= 0 ? side : -side) + ahead * forward;
    };
}

void SwapToVoxelOnEnter::OnTriggerEnter(engine::Collider* other) {
    if (_swapped || !other) return;
    if (!other->CompareTag("Player") && other->gameObject()->layer != engine::LayerMask::NameToLayer("Enemy")) return;
    if (sfxOnSmash)
        if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySFXAt(sfxOnSmash, transform()->position());
    // Set before the sound-only return, so that variant also plays just once.
    _swapped = true;
    if (dontSwapJustPlaySFX) return;
    if (anim) anim->SetEnabled(false);
    if (demolitionType == DemolitionType::DemolishOnEnter) {
        for (auto& body : destructionBodies)
            if (body) body->Demolish();
    } else {
        if (meshVersion) meshVersion->SetActive(false);
        if (voxelVersion) voxelVersion->SetActive(true);
        if (activateAllOnEnter && destructionRoot) {
            destructionRoot->SetSimulationTypeDynamic(ScatterFrom(other));
            if (DebrisSightKeeper* keeper = DebrisSightKeeper::Instance()) keeper->Watch(destructionRoot.get());
        }
    }
    engine::Haptics::MediumTap();
    if (playParticleFX && particleToPlay)
        engine::Pool::Spawn(particleToPlay.get(), transform()->position(), engine::Quaternion(1, 0, 0, 0));
}

}  // namespace game
