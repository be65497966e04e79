#pragma once
// A presentation step of the unlock screens: plays every UI particle burst under its object
// (confetti, sparkles) and optionally waits `wait` seconds of real time before it ends.
#include "game/audio/ActionComponent.h"

namespace game {

class PlayBurstAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(PlayBurstAction)
    struct Parameters {
        ENGINE_FIELD_REFERENCES(effects)
        engine::Ref<engine::GameObject> effects;
        float wait = 0.f;
    } parameters;

    std::vector<ActionComponent*> NestedActions() override { return {}; }
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

}  // namespace game
