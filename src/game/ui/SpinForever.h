#pragma once
// Turns its object around a local axis without end (rays behind a reward, a display model on
// its stand). Real time by default, so it keeps turning while the game is paused.
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class SpinForever : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(SpinForever)
    engine::Vector3 degreesPerSecond{0, 0, -30};
    bool unscaledTime = true;
    void Update() override;
};

}  // namespace game
