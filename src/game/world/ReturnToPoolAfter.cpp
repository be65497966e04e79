/*
 * Restarts the child effects on enable and counts their age in Update until the object is given
 * up.
 */
#include "game/world/ReturnToPoolAfter.h"

#include "platform/loop/Time.h"
#include "platform/pool/Pool.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void ReturnToPoolAfter::OnEnable() {
    _age = 0.f;
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
}

void ReturnToPoolAfter::Update() {
    _age += static_cast<float>(engine::Time::deltaTime());
    if (_age < lifetime) return;
    // Far below the lifetime, so further updates cannot remove the object a second time; OnEnable
    // sets it back to zero.
    _age = -1e9f;  // once
    if (engine::Pool::IsSpawned(gameObject()))
        engine::Pool::Despawn(gameObject());
    else
        engine::Object::Destroy(gameObject());
}

}  // namespace game
