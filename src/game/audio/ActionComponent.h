/*
 * Declares the two ways of running an action and the classes built on them. Trigger is
 * fire-and-forget, while TriggerAsync gives a routine that a composite can await, which is how
 * nested actions are timed. In most classes here Trigger simply starts the class's own
 * TriggerAsync as a coroutine, so the work is written once. The root, origin and target objects
 * and the extra data pass down through nested calls; each action's settings sit in its
 * `parameters`.
 */
#pragma once
// The action system: components that each perform one step, and composites that run other
// actions one after another or together, optionally repeated. The unlock screens play their
// presentation through it; ExecuteActionProxy lets a button or an event start an action.
#include <vector>

#include "game/foundation/Boxed.h"
#include "platform/core/Callback.h"
#include "platform/core/GameObject.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

using ActionObject = engine::Ref<engine::GameObject>;

// The smallest contract for something that can be triggered. Objects arrive as checked references,
// and the extra data by value, so a receiver may move from its own copy.
class IAction {
public:
    virtual ~IAction() = default;
    virtual void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extraData) = 0;
};

// Base of the concrete actions. A subclass must supply NestedActions and Trigger; it overrides
// TriggerAsync when its work lasts beyond the call, because the default reports completion as soon
// as Trigger returns.
class ActionComponent : public engine::MonoBehaviour, public IAction {
public:
    // The actions this action runs, or empty.
    virtual std::vector<ActionComponent*> NestedActions() = 0;
    // Starts the action and returns at once.
    void Trigger(ActionObject root, ActionObject origin, ActionObject target,
                 std::vector<Boxed> extraData) override = 0;
    // A routine that ends when the action is complete. By default: Trigger, then end at once.
    virtual engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                         std::vector<Boxed> extraData);
    void Logging() {}

protected:
    // For actions whose Trigger starts their own TriggerAsync on themselves.
    void StartOwnRoutine(const ActionObject& root, const ActionObject& origin, const ActionObject& target,
                         std::vector<Boxed> extraData) {
        // A class that uses this helper must override TriggerAsync: the default calls Trigger, and
        // the two would then call each other without end. TriggerAsync takes its arguments by
        // value, so the references passed in here need not outlive the call.
        StartCoroutine(TriggerAsync(root, origin, target, std::move(extraData)));
    }
};

// Repetition shared by the composites: passes = Loops + 1, endless when Loops < 0.
struct LoopParameters {
    int Loops = 0;
};

// Runs its nested actions in list order, each one starting after the previous routine has ended.
class SequentialAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(SequentialAction)
    ENGINE_REFERENCES(ActionComponent, NestedMonoActions)
    std::vector<engine::Ref<ActionComponent>> NestedMonoActions;
    LoopParameters parameters;
    std::vector<ActionComponent*> NestedActions() override;
    // Runs the same passes as TriggerAsync, but the caller gets nothing to wait on.
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

// Runs its nested actions side by side. Unlike the other actions here, its Trigger does not go
// through its own TriggerAsync, so the two entry points behave differently.
class ParallelAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(ParallelAction)
    ENGINE_REFERENCES(ActionComponent, NestedMonoActions)
    std::vector<engine::Ref<ActionComponent>> NestedMonoActions;
    // Read only by TriggerAsync.
    LoopParameters parameters;
    std::vector<ActionComponent*> NestedActions() override;
    // Triggers every nested action once (no passes, no waiting).
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override;
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

// Does nothing but wait, which makes it a spacer between the steps of a SequentialAction. Beside
// other actions in a ParallelAction it sets a minimum length for the pass.
class DelayAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(DelayAction)
    ENGINE_REFERENCES(ActionComponent, NestedMonoActions)
    struct Parameters {
        // Chooses between the two settings below: when true, the wait is drawn from DelayMin to
        // DelayMax and Delay is ignored; when false, only Delay counts. The draw is made anew on
        // each run.
        bool Random = false;
        float Delay = 0, DelayMin = 0, DelayMax = 0;
        // Selects the real-time wait for delays above zero.
        bool RealTime = false;
    } parameters;
    std::vector<engine::Ref<ActionComponent>> NestedMonoActions;  // reported, not run
    std::vector<ActionComponent*> NestedActions() override;
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

// Turns an object, at a steady speed, from its current forward direction to one rotated by
// EulerRotation. The angle is relative to the facing at the start, so running it again turns the
// object further.
class RotateAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(RotateAction)
    struct Parameters {
        ENGINE_FIELD_REFERENCES(TargetTransform)
        bool UseRoot = true;
        // Used only when UseRoot is false; a missing root does not fall back to it.
        engine::Ref<engine::Transform> TargetTransform;
        engine::Vector3 EulerRotation{0};
        // Degrees per second; at the default a 90 degree turn takes about one second.
        float RotateSpeed = 90.f;
        // In degrees. The turn counts as finished within this angle, and the rest is closed in one
        // step.
        float AngleThreshold = 1.f;
    } parameters;
    // A leaf: it runs no other actions.
    std::vector<ActionComponent*> NestedActions() override { return {}; }
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

// Turns one object to face another, either at once or over several frames. The two objects are
// chosen independently: UseRoot picks the one that turns, UseTarget the one looked at. If either
// is missing, nothing happens.
class LookAtTargetAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(LookAtTargetAction)
    struct Parameters {
        ENGINE_FIELD_REFERENCES(TargetTransform, LookAtTarget)
        bool UseRoot = true;
        engine::Ref<engine::Transform> TargetTransform;
        bool UseTarget = true;
        // Used only when UseTarget is false.
        engine::Ref<engine::Transform> LookAtTarget;
        // Sets the facing in a single step; RotateSpeed and AngleThreshold then have no effect.
        bool Instant = false;
        float RotateSpeed = 90.f;
        float AngleThreshold = 1.f;
        // Leaves out the height difference, so the object turns level and does not tilt up or down
        // towards the target.
        bool IgnoreY = true;
    } parameters;
    std::vector<ActionComponent*> NestedActions() override { return {}; }
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

// Lets a sequence call back into game code at a chosen point. The object arguments and extra data
// are not passed to the callbacks.
class InvokeCallbackListAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(InvokeCallbackListAction)
    struct InvokeCallbackListActionParameters {
        ENGINE_FIELD_REFERENCES(onInvoked)
        engine::CallbackList<> onInvoked;
    } parameters;
    std::vector<ActionComponent*> NestedActions() override { return {}; }
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

// Starts the action on the same object (from a button or an event).
class ExecuteActionProxy : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ExecuteActionProxy)
    ENGINE_REFERENCES(engine::MonoBehaviour, _action, root, target)
    engine::Ref<ActionComponent> _action;
    // Handed to the action as they stand; the origin is the proxy's own object.
    ActionObject root, target;
    // The lookup replaces whatever _action held before, so the action has to sit on this object by
    // the time Awake runs.
    void Awake() override { _action = GetComponent<ActionComponent>(); }
    void Execute() {
        // Without an action, Execute does nothing.
        if (_action) _action->Trigger(root, ActionObject(gameObject()), target, {});
    }
};

}  // namespace game

namespace game {

// Sets (or tweens, the shortest way) the local rotation of the trigger's target, or of its own
// target when `overrideTarget`.
class SetLocalRotationAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(SetLocalRotationAction)
    struct SetLocalRotationActionParameters {
        ENGINE_FIELD_REFERENCES(target)
        engine::Vector3 rotation{0};
        // When true, the `target` below replaces the trigger's target, even if it is empty, in
        // which case the action ends at once.
        bool overrideTarget = false;
        ActionObject target;
        // When false the rotation is set immediately, and duration and waitOver are not used.
        bool animate = false;
        float duration = 0.5f;
        // Decides whether the routine lasts as long as the tween or ends once it has started.
        bool waitOver = true;
    } parameters;
    std::vector<ActionComponent*> NestedActions() override { return {}; }
    void Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) override {
        StartOwnRoutine(root, origin, target, std::move(extra));
    }
    engine::Routine TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                 std::vector<Boxed> extra) override;
};

}  // namespace game
