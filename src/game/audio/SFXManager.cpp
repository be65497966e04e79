/*
 * Plays sound effects through pooled copies of one template, each set up by Spawn and handed back
 * to the pool when it ends or is stopped. One-shots schedule their own return after the clip's
 * length, while loops are listed in loopingSFX until StopLoopingSFX or DisableAllSounds releases
 * them. Gem pickups use a single dedicated copy whose pitch climbs and is reset by a coroutine.
 * The play methods check soundOn first, and Start loads that flag before it starts the ambience.
 */
#include "game/audio/SFXManager.h"

#include <algorithm>

#include "game/persistence/SaveData.h"
#include "platform/pool/Pool.h"
#include "platform/render/Camera.h"

namespace game {

using engine::AudioSource;
using engine::GameObject;

void SFXManager::Start() {
    if (sfxTemplate) {
        GameObject* copy = engine::Pool::Spawn(sfxTemplate.get(), transform()->position(),
                                               engine::Quaternion(1, 0, 0, 0), transform());
        copy->name = "Gem SFX";
        gemSFX = copy->GetComponent<AudioSource>();
        if (gemSFX) {
            gemSFX->pitch = kGemPitchAtRest;
            gemSFX->loop = false;
        }
    }
    // A save without the key counts as sound on.
    soundOn = !SaveData::HasKey("Sound On") || SaveData::GetInt("Sound On", 1) != 0;
    StartAmbience();
}

void SFXManager::StartAmbience() {
    if (!playAmbience || !soundOn || !ambienceAS) return;
    ambienceAS->clip = ambience;
    ambienceAS->Play();
}

// Returns null without a template or clip, so callers may read the clip's length once they hold a
// copy. A copy that has no AudioSource is still returned, silent, so that the caller can give it
// back to the pool.
GameObject* SFXManager::Spawn(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float pan) {
    if (!sfxTemplate || !clip) return nullptr;
    GameObject* copy =
        engine::Pool::Spawn(sfxTemplate.get(), transform()->position(), engine::Quaternion(1, 0, 0, 0), transform());
    auto* source = copy ? copy->GetComponent<AudioSource>() : nullptr;
    if (!source) return copy;
    source->clip = clip;
    source->loop = loop;
    source->panStereo = pan;  // pooled copies carry the last sound's pan otherwise
    source->Play();
    return copy;
}

void SFXManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!soundOn) return;
    if (GameObject* copy = Spawn(clip, false)) engine::Pool::Despawn(copy, clip->length());
}

void SFXManager::PlaySFXAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& worldPosition) {
    if (!soundOn) return;
    if (GameObject* copy = Spawn(clip, false, PanFor(worldPosition))) engine::Pool::Despawn(copy, clip->length());
}

// Viewport x runs from 0 at the left edge to 1 at the right and is mapped to -1..1 before scaling.
// At x 0.75 with panWidth 0.8 the pan is 0.5 * 0.8 = 0.4. A point behind the camera gets no pan.
float SFXManager::PanFor(const engine::Vector3& worldPosition) const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return 0.f;
    const engine::Vector3 v = cam->WorldToViewportPoint(worldPosition);
    if (v.z <= 0.f) return 0.f;
    return std::clamp(v.x * 2.f - 1.f, -1.f, 1.f) * std::clamp(panWidth, 0.f, 1.f);
}

GameObject* SFXManager::PlayLoopingSFX(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!soundOn) return nullptr;
    GameObject* copy = Spawn(clip, true);
    if (copy) loopingSFX.push_back(copy);
    return copy;
}

// Keeps the holder found last and searches the world only when that reference no longer yields
// one. The cast to Component is needed because the cache stores a component, not the interface.
IFootstepLoopHolder* SFXManager::FootstepHolder() {
    if (auto* held = dynamic_cast<IFootstepLoopHolder*>(_footstepHolder.get())) return held;
    auto* found = engine::World::Get().FindObjectOfType<IFootstepLoopHolder>();
    _footstepHolder = dynamic_cast<engine::Component*>(found);
    return found;
}

GameObject* SFXManager::PlayLoopingFootstepSFX(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!soundOn) return nullptr;
    IFootstepLoopHolder* holder = FootstepHolder();
    // The slot already holds a loop, so a second is refused and the caller gets null.
    if (holder && holder->FootstepsLoopSlot()) return nullptr;
    GameObject* loop = PlayLoopingSFX(clip);
    if (holder && loop) holder->FootstepsLoopSlot() = loop;
    return loop;
}

void SFXManager::StopLoopingSFX(GameObject* obj) {
    if (!obj) return;
    engine::Pool::Despawn(obj);
    // Entries whose object is already gone are dropped in the same pass.
    std::erase_if(loopingSFX, [obj](const engine::Ref<GameObject>& r) { return !r || r.get() == obj; });
}

void SFXManager::CollectGemSFX() {
    if (!soundOn || !gemSFX) return;
    gemSFX->clip = gemPickUpSound;
    gemSFX->Stop();
    gemSFX->loop = false;
    gemSFX->Play();
    gemSFX->pitch += kGemPitchStep;
    // Without cancelling the previous countdown, an earlier pickup's timer would drop the pitch in
    // the middle of a quick series. Each pickup therefore restarts the 0.2 second wait.
    StopCoroutine(gemPickUpTimerCR);
    gemPickUpTimerCR = StartCoroutine(ResetGemPitch());
}

engine::Routine SFXManager::ResetGemPitch() {
    if (!soundOn) co_return;
    co_await engine::WaitForSeconds(kGemPitchResetDelay);
    if (gemSFX) gemSFX->pitch = kGemPitchAtRest;
}

void SFXManager::DisableAllSounds() {
    IFootstepLoopHolder* holder = FootstepHolder();
    for (auto& loop : loopingSFX) {
        if (!loop) continue;
        // The holder must not keep a loop that went back to the pool: it would block every
        // later footstep loop and could stop another sound that reuses the copy.
        if (holder && holder->FootstepsLoopSlot() == loop.get()) holder->FootstepsLoopSlot() = nullptr;
        engine::Pool::Despawn(loop.get());
    }
    loopingSFX.clear();
    if (ambienceAS) ambienceAS->Stop();
}

}  // namespace game
