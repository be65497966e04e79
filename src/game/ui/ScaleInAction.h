#pragma once
// A presentation step of the unlock screens: its target grows in from `fromScale` with an
// overshoot (a reveal), in real time; the step ends when the target has settled.
#include "game/audio/ActionComponent.h"

namespace game {

class ScaleInAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(ScaleInAction)
    struct Parameters {
        ENGINE_FIELD_REFERENCES(target)
        engine::Ref<engine::Transform> target;  // the trigger's target object when unset
        float fromScale = 0.f;
        float toScale = 1.f;
        float duration = 0.5f;
        float delay = 0.f;
    } parameters;

    std::vector<ActionComponent*> NestedActions() override { return {}; }
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

}  // namespace game
