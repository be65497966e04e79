/*
 * Keeps the pick-up's effect and sounds hidden until Collect detaches and starts the effect and
 * one sound, then destroys the pick-up. A trigger contact reaches Collect through the tag filter.
 * Listeners are told from OnDestroy, not from Collect.
 */
#include "game/world/Collectible.h"

#include <algorithm>

#include "game/persistence/PlayerPreferences.h"
#include "game/world/ParticleScaler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void Collectible::Awake() {
    if (PickupEffect) PickupEffect->gameObject()->SetActive(false);
    bWasDestroyed = false;
}

void Collectible::OnEnable() {
    for (auto& s : PickupSounds)
        if (s) s->gameObject()->SetActive(false);
}

// The frame rate the player chose (60, or the battery saver's 30), not a fixed 60.
void Collectible::Start() { PlayerPreferences::ApplyFrameRate(); }

void Collectible::OnTriggerEnter(engine::Collider* other) {
    if (IgnoreCollisions || !other) return;
    if (!CollideWithTags.empty()) {
        const std::string& tag = other->gameObject()->tag;
        if (std::find(CollideWithTags.begin(), CollideWithTags.end(), tag) == CollideWithTags.end()) return;
    }
    Collect();
}

void Collectible::Collect() {
    // Destruction is only requested below, so a second contact before it takes effect would
    // otherwise play everything twice.
    if (IsDestroyRequested() || gameObject()->IsDestroyRequested()) return;
    // The effect and the sound leave the pick-up before it goes, so they play out in full.
    if (PlayParticles && PickupEffect) {
        engine::ParticleSystem* effect = PickupEffect.get();
        engine::GameObject* fx = effect->gameObject();
        fx->SetActive(true);
        if (auto* scaler = fx->GetComponent<ParticleScaler>()) scaler->ApplyScale();
        fx->transform()->SetParent(nullptr, true);
        effect->Play();
        // A particle born at the very end of the emission still lives its full time: 1 s of
        // duration and 0.5 s of lifetime keep the object for 1.5 s.
        engine::Object::Destroy(fx, effect->duration + effect->startLifetime);
    }
    if (PlaySounds && !PickupSounds.empty()) {
        int pick = PickupSounds.size() > 1 ? engine::Random::Range(0, static_cast<int>(PickupSounds.size())) : 0;
        if (engine::AudioSource* s = PickupSounds[static_cast<size_t>(pick)].get()) {
            engine::GameObject* sound = s->gameObject();
            sound->transform()->SetParent(nullptr, true);
            sound->SetActive(true);
            s->Play();
            // Pitch changes the playing time: a 1 s clip at pitch 2 lasts 0.5 s, plus 0.1 s to
            // spare. The floor of 0.01 avoids dividing by zero.
            engine::Object::Destroy(sound, s->clip ? s->clip->length() / std::max(0.01f, s->pitch) + 0.1f : 0.f);
        }
    }
    engine::Object::Destroy(gameObject());
}

void Collectible::OnDestroy() {
    // Set before the callbacks run, so a listener asking wasDestroyed() gets true.
    bWasDestroyed = true;
    OnDestroyed.Invoke(gameObject());
}

}  // namespace game
