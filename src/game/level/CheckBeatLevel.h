#pragma once
// On the enemy: declares the win once the punched enemy has come to rest — as soon as its speed
// drops below the threshold after the check is armed (3 s after the punch), and at 7 s anyway.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CheckBeatLevel : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(CheckBeatLevel)
    ENGINE_REFERENCES(engine::MonoBehaviour, rbToCheck)
    float velocityThreshold = 1.f;
    bool ableToCheckVelocity = false;
    bool alreadyBeatLevel = false;
    engine::Ref<engine::Rigidbody> rbToCheck;

    void StartcheckingVelocity();
    void FixedUpdate() override;

private:
    engine::Routine ArmAfter(double seconds);
    engine::Routine DeclareAfter(double seconds);
    engine::Routine BrutalityThenWin();
    void DeclareWin();
};

}  // namespace game
