#pragma once
// A destructible building. It carries its intact mesh and a "voxel" version made of pieces
// under a destruction rigid root. The first time the player monster (tag "Player") or anything
// on the "Enemy" layer enters its trigger volume it plays its smash sound and swaps the intact
// mesh for the pieces (or demolishes its destructible bodies in place), once.
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Animator;
class Rigid;
class RigidRoot;
class Collider;
}  // namespace engine

namespace game {

enum class DemolitionType : int { SwapOnEnter = 0, DemolishOnEnter = 1 };

class SwapToVoxelOnEnter : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(SwapToVoxelOnEnter)
    ENGINE_REFERENCES(engine::MonoBehaviour, voxelVersion, meshVersion, destructionRoot, particleToPlay, anim,
                      destructionBodies)
    engine::Ref<engine::GameObject> voxelVersion;
    engine::Ref<engine::GameObject> meshVersion;
    engine::Ref<engine::RigidRoot> destructionRoot;
    std::shared_ptr<engine::AudioClip> sfxOnSmash;
    bool dontSwapJustPlaySFX = false;
    bool activateAllOnEnter = true;
    bool playParticleFX = false;
    engine::Ref<engine::GameObject> particleToPlay;  // template
    DemolitionType demolitionType = DemolitionType::SwapOnEnter;
    // The pieces also fly off to the sides of the smasher's line and ahead along its heading, so
    // they clear its way and the view of the camera behind it (m/s).
    float scatterSideSpeed = 0.f;
    float scatterForwardSpeed = 0.f;

    bool swapped() const { return _swapped; }
    const std::vector<engine::Ref<engine::Rigid>>& bodies() const { return destructionBodies; }

    void Start() override;
    engine::Routine StartUpSequence();
    void OnTriggerEnter(engine::Collider* other) override;

private:
    std::function<engine::Vector3(const engine::Vector3&)> ScatterFrom(const engine::Collider* smasher) const;
    bool _swapped = false;
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<engine::Rigid>> destructionBodies;
};

}  // namespace game
