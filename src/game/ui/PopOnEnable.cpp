/*
 * Restarts a real-time scale tween at each enable and stops it at disable.
 */
#include "game/ui/PopOnEnable.h"

#include "platform/core/Random.h"
#include "platform/tween/Shortcuts.h"

namespace game {

void PopOnEnable::OnEnable() {
    engine::Transform* t = transform();
    engine::DOKill(t);
    t->SetLocalScale(engine::Vector3(fromScale));
    // A randomTilt of 5 gives -5 to 5 degrees; 0 leaves the rotation alone.
    if (randomTilt > 0) t->SetLocalEulerAngles(engine::Vector3(0, 0, engine::Random::Range(-randomTilt, randomTilt)));
    engine::DOScale(t, endScale, duration).SetEase(engine::Ease::OutBack, 2.2f).SetUpdate(true);
}

void PopOnEnable::OnDisable() { engine::DOKill(transform()); }

}  // namespace game
