#pragma once
// The enemy monster at the end of the track: shows the kind fought in this level and attacks on
// that kind's interval while the fight lasts.
#include <vector>

#include "game/level/BossType.h"

namespace engine {
class Animator;
class CapsuleCollider;
class VirtualCamera;
}  // namespace engine

namespace game {

class ActivateRagdoll;
class CheckBeatLevel;
class FollowTarget;

class Boss_Controller : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(Boss_Controller)
    ENGINE_REFERENCES(engine::MonoBehaviour, bossAnim, bossRagdoll, checkBeatLevel, capsuleCollider, shadow, bossTypes,
                      currentBoss, endPunchCam, destructionActivatorFollow)
    engine::Ref<engine::Animator> bossAnim;
    engine::Ref<ActivateRagdoll> bossRagdoll;
    float upwardForceMultiplier = 1.f;
    float forwardForceMultiplier = 1.f;
    // At the fight's start the enemy grows to this part of the player's height (never shrinks).
    float sizeToOpponent = 0.85f;
    static constexpr float kMostGrowth = 8.f;
    engine::Ref<CheckBeatLevel> checkBeatLevel;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::GameObject> shadow;
    std::vector<engine::Ref<BossType>> bossTypes;
    engine::Ref<BossType> currentBoss;
    engine::Ref<engine::VirtualCamera> endPunchCam;
    engine::Ref<FollowTarget> destructionActivatorFollow;

    void Awake() override;
    void Start() override;
    void StartFighting();
    void SizeAgainst(float opponentHeight);

private:
    engine::Vector3 _endPunchOffset{0};
    bool _endPunchOffsetTaken = false;

public:
    engine::Routine AttackSequence();
};

}  // namespace game
