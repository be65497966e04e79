/*
 * Rotates by speed times frame time: -30 gives -0.5 degrees in 1/60 second.
 */
#include "game/ui/SpinForever.h"

#include "platform/loop/Time.h"

namespace game {

void SpinForever::Update() {
    float dt = static_cast<float>(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
    transform()->Rotate(degreesPerSecond * dt);
}

}  // namespace game
