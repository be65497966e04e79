#pragma once
// On every monster form (the player's and the enemy's): the animation frames that land a punch,
// the final punch and the footsteps call back into the game from here.
#include <memory>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/audio/AudioClip.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class AnimationEvents : public engine::MonoBehaviour, public engine::IAnimationEventReceiver {
public:
    ENGINE_TYPE_NAME(AnimationEvents)
    ENGINE_REFERENCES(engine::MonoBehaviour, combatSpawnPos)
    bool isEnemy = false;
    engine::Ref<engine::Transform> combatSpawnPos;
    std::vector<std::shared_ptr<engine::AudioClip>> footstepsSFX;

    void Awake() override;
    void Start() override;
    void OnAnimationEvent(const engine::AnimationEvent& e) override;

    // The events, named so in the clips.
    void Attack();
    void FinalAttack();
    void PlayFootstepSound();
    void StartPlayingLoopingFootstepSound();

private:
    std::shared_ptr<engine::AudioClip> RandomFootstep() const;
};

}  // namespace game
