/*
 * Picks a transform, sets its starting scale and waits for one tween to finish; without a
 * transform the step ends at once.
 */
#include "game/ui/ScaleInAction.h"

#include "platform/tween/Shortcuts.h"

namespace game {

engine::Routine ScaleInAction::TriggerAsync(ActionObject, ActionObject, ActionObject target, std::vector<Boxed>) {
    engine::Ref<engine::Transform> object = parameters.target;
    if (!object && target) object = target->transform();
    if (!object) co_return;
    engine::DOKill(object.get());
    // Set before the delayed tween, so the object waits out the delay at fromScale.
    object->SetLocalScale(engine::Vector3(parameters.fromScale));
    engine::Tween grow = engine::DOScale(object.get(), parameters.toScale, parameters.duration)
                             .SetEase(engine::Ease::OutBack, 2.f)
                             .SetDelay(parameters.delay)
                             .SetUpdate(true);
    co_await grow.WaitForCompletion();
}

}  // namespace game
