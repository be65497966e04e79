#pragma once
// On debris: a puff of dust where the piece hits something on `spawnLayer` (the ground), taken
// back by the pool a second later.
#include <cstdint>

#include "platform/loop/MonoBehaviour.h"

namespace game {

class SpawnParticlesOnImpact : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(SpawnParticlesOnImpact)
    ENGINE_REFERENCES(engine::MonoBehaviour, spawnParticle)
    std::uint32_t spawnLayer = 0;                   // layer mask
    engine::Ref<engine::GameObject> spawnParticle;  // template

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
