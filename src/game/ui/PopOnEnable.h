#pragma once
// A comic "pop" each time the object is switched on: it springs from a small scale past its
// size and settles, optionally at a slight random tilt (emote texts, banners, badges).
#include "platform/loop/MonoBehaviour.h"

namespace game {

class PopOnEnable : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(PopOnEnable)
    float fromScale = 0.3f;
    float duration = 0.35f;
    float randomTilt = 0.f;  // degrees either side
    float endScale = 1.f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
