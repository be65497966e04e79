/*
 * Switches the effects object on, plays the bursts below it and ends at once or after a real-time
 * wait.
 */
#include "game/ui/PlayBurstAction.h"

#include "game/ui/UIParticleBurst.h"

namespace game {

engine::Routine PlayBurstAction::TriggerAsync(ActionObject, ActionObject, ActionObject, std::vector<Boxed>) {
    if (engine::GameObject* fx = parameters.effects.get()) {
        fx->SetActive(true);
        for (UIParticleBurst* burst : fx->GetComponentsInChildren<UIParticleBurst>()) burst->Play();
    }
    // Nothing is awaited at 0 or less.
    if (parameters.wait > 0) co_await engine::WaitForSecondsRealtime(parameters.wait);
}

}  // namespace game
