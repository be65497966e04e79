/*
 * Filters collisions by the layer of the object hit, then spawns the pooled effect at the first
 * contact point only.
 */
#include "game/world/SpawnParticlesOnImpact.h"

#include "platform/physics/Collision.h"
#include "platform/pool/Pool.h"

namespace game {

void SpawnParticlesOnImpact::OnCollisionEnter(const engine::Collision& collision) {
    if (!spawnParticle || !collision.gameObject || collision.contacts.empty()) return;
    int layer = collision.gameObject->layer;
    // The range check keeps the shift defined; layer 3, for example, tests mask value 8.
    if (layer < 0 || layer >= 32 || (spawnLayer & (1u << layer)) == 0) return;
    engine::GameObject* copy =
        engine::Pool::Spawn(spawnParticle.get(), collision.contacts[0].point, engine::Quaternion(1, 0, 0, 0));
    engine::Pool::Despawn(copy, 1.f);
}

}  // namespace game
