#pragma once
// A floating damage number: each time it is switched on (a pooled copy spawned) it pops in,
// rises by `rise` units and fades out over `duration` seconds of game time.
#include "platform/loop/MonoBehaviour.h"

namespace game {

class FloatingNumber : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(FloatingNumber)
    float rise = 160.f;
    float duration = 0.5f;
    float popScale = 1.35f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void KillTweens();
};

}  // namespace game
