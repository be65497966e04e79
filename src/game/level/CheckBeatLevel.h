#pragma once
// On the enemy: declares the win once the punched enemy has come to rest — as soon as its speed
// drops below the threshold after the check is armed (`armSeconds` after the punch), and at
// `limitSeconds` anyway. The K.O. caption then holds `captionSeconds` before the win screen, so
// the blast lasts at most limitSeconds + captionSeconds.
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
    double armSeconds = 3.0, limitSeconds = 7.0, captionSeconds = 1.5;
    bool checkingStarted = false;  // the enemy has been thrown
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
