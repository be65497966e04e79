#pragma once
// A pick-up (barrel, gem, pill): on a trigger contact from an allowed tag it plays its pick-up
// effect and one of its pick-up sounds and removes itself. What eating it does (growth, gems) is
// the monster's business.
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class ParticleSystem;
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class Collectible : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(Collectible)
    ENGINE_REFERENCES(engine::MonoBehaviour, PickupEffect, PickupSounds, OnDestroyed)
    bool PlaySounds = true;
    bool PlayParticles = true;
    engine::Ref<engine::ParticleSystem> PickupEffect;            // a child, hidden until used
    std::vector<engine::Ref<engine::AudioSource>> PickupSounds;  // children, inactive until used
    std::vector<std::string> CollideWithTags;                    // empty: anything collects it
    bool IgnoreCollisions = false;
    engine::CallbackList<engine::GameObject*> OnDestroyed;

    bool wasDestroyed() const { return bWasDestroyed; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;
    void Collect();

private:
    bool bWasDestroyed = false;
};

}  // namespace game
