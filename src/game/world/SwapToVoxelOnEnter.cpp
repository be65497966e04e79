#include "game/world/SwapToVoxelOnEnter.h"

#include "game/audio/SFXManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/destruction/Rigid.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/sdk/Haptics.h"

namespace game {

void SwapToVoxelOnEnter::Start() { StartCoroutine(StartUpSequence()); }

engine::Routine SwapToVoxelOnEnter::StartUpSequence() {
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

void SwapToVoxelOnEnter::OnTriggerEnter(engine::Collider* other) {
    if (_swapped || !other) return;
    if (!other->CompareTag("Player") && other->gameObject()->layer != engine::LayerMask::NameToLayer("Enemy")) return;
    if (sfxOnSmash)
        if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySFX(sfxOnSmash);
    _swapped = true;
    if (dontSwapJustPlaySFX) return;
    if (anim) anim->SetEnabled(false);
    if (demolitionType == DemolitionType::DemolishOnEnter) {
        for (auto& body : destructionBodies)
            if (body) body->Demolish();
    } else {
        if (meshVersion) meshVersion->SetActive(false);
        if (voxelVersion) voxelVersion->SetActive(true);
        if (activateAllOnEnter && destructionRoot) destructionRoot->SetSimulationTypeDynamic();
    }
    engine::Haptics::MediumTap();
    if (playParticleFX && particleToPlay)
        engine::Pool::Spawn(particleToPlay.get(), transform()->position(), engine::Quaternion(1, 0, 0, 0));
}

}  // namespace game
