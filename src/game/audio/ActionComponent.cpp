/*
 * Implements the routines behind the actions. Composites walk their nested actions, passing their
 * own object on as the origin, and await the routines those return, so a parent finishes a pass
 * only when its children have ended. Turning actions advance by one step per frame and look at
 * their references again after each wait, since objects can die in between. An action with nothing
 * to act on ends its routine at once, which lets a surrounding sequence move on.
 */
#include "game/audio/ActionComponent.h"

#include "platform/core/Random.h"
#include "platform/loop/Time.h"

namespace game {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Vector3;

namespace {
// Drops references whose action is gone and keeps the order of the rest. The result is a separate
// list of raw pointers, meant for immediate use and not for keeping across a wait.
std::vector<ActionComponent*> Resolve(const std::vector<engine::Ref<ActionComponent>>& refs) {
    std::vector<ActionComponent*> out;
    for (auto& r : refs)
        if (auto* a = r.get()) out.push_back(a);
    return out;
}
// `done` is the number of finished passes. Loops = 2 accepts 0, 1 and 2 and refuses 3, giving
// three passes; a negative value accepts everything.
bool AnotherPass(int loops, int done) { return loops < 0 || done <= loops; }
}  // namespace

Routine ActionComponent::TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                      std::vector<Boxed> extraData) {
    Trigger(root, origin, target, std::move(extraData));
    co_return;
}

std::vector<ActionComponent*> SequentialAction::NestedActions() { return Resolve(NestedMonoActions); }

Routine SequentialAction::TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                       std::vector<Boxed> extra) {
    for (int pass = 0; AnotherPass(parameters.Loops, pass); ++pass) {
        // Indexing with a fresh size check each time matters because the list may change while a
        // step is being awaited; an iterator could be left dangling.
        for (size_t i = 0; i < NestedMonoActions.size(); ++i) {
            ActionComponent* a = NestedMonoActions[i].get();
            if (!a) continue;
            // `extra` is copied and not moved, since later steps and passes need it too.
            engine::Routine step = a->TriggerAsync(root, ActionObject(gameObject()), target, extra);
            co_await step;
        }
        if (NestedMonoActions.empty()) co_await NextFrame();  // an endless empty loop must not spin
    }
}

std::vector<ActionComponent*> ParallelAction::NestedActions() { return Resolve(NestedMonoActions); }

void ParallelAction::Trigger(ActionObject root, ActionObject origin, ActionObject target, std::vector<Boxed> extra) {
    // Hands on the caller's origin unchanged, whereas TriggerAsync substitutes this object.
    for (ActionComponent* a : Resolve(NestedMonoActions)) a->Trigger(root, origin, target, extra);
}

Routine ParallelAction::TriggerAsync(ActionObject root, ActionObject origin, ActionObject target,
                                     std::vector<Boxed> extra) {
    for (int pass = 0; AnotherPass(parameters.Loops, pass); ++pass) {
        std::vector<RoutineHandle> running;
        // All children start before the first wait. Children of 1 and 3 seconds therefore make a
        // pass of about 3 seconds, not 4.
        for (ActionComponent* a : Resolve(NestedMonoActions))
            running.push_back(StartCoroutine(a->TriggerAsync(root, ActionObject(gameObject()), target, extra)));
        for (RoutineHandle h : running) co_await h;
        // Also reached when every reference is dead; the one-frame wait keeps an endless repeat
        // from blocking the game.
        if (running.empty()) co_await NextFrame();
    }
}

std::vector<ActionComponent*> DelayAction::NestedActions() { return Resolve(NestedMonoActions); }

Routine DelayAction::TriggerAsync(ActionObject, ActionObject, ActionObject, std::vector<Boxed>) {
    float delay =
        parameters.Random ? engine::Random::Range(parameters.DelayMin, parameters.DelayMax) : parameters.Delay;
    // A zero or negative delay takes the other branch with 0, even when RealTime is set.
    if (delay > 0 && parameters.RealTime)
        co_await engine::WaitForSecondsRealtime(delay);
    else
        co_await engine::WaitForSeconds(delay > 0 ? delay : 0);
}

Routine RotateAction::TriggerAsync(ActionObject root, ActionObject, ActionObject, std::vector<Boxed>) {
    engine::Ref<engine::Transform> object = parameters.UseRoot
                                                ? engine::Ref<engine::Transform>(root ? root->transform() : nullptr)
                                                : parameters.TargetTransform;
    if (!object) co_return;
    // Fixed once before turning starts. Computed inside the loop, it would move ahead with the
    // object and not be reached.
    const Vector3 goal = engine::math::Euler(parameters.EulerRotation) * object->forward();
    for (;;) {
        if (!object) co_return;
        Vector3 fwd = object->forward();
        if (engine::math::Angle(fwd, goal) <= parameters.AngleThreshold) {
            // Snaps to the exact goal, removing the leftover angle that the threshold allowed.
            object->SetRotation(engine::math::LookRotation(goal, object->up()));
            co_return;
        }
        // The speed is in degrees and the step in radians. At 90 degrees per second and a 0.02
        // second frame, the turn is 1.8 degrees.
        Vector3 next = engine::math::RotateTowards(
            fwd, goal, parameters.RotateSpeed * engine::Time::deltaTime() * engine::math::Deg2Rad);
        object->SetRotation(engine::math::LookRotation(next, object->up()));
        co_await NextFrame();
    }
}

Routine LookAtTargetAction::TriggerAsync(ActionObject root, ActionObject, ActionObject target, std::vector<Boxed>) {
    engine::Ref<engine::Transform> looked = parameters.UseTarget
                                                ? engine::Ref<engine::Transform>(target ? target->transform() : nullptr)
                                                : parameters.LookAtTarget;
    engine::Ref<engine::Transform> turning = parameters.UseRoot
                                                 ? engine::Ref<engine::Transform>(root ? root->transform() : nullptr)
                                                 : parameters.TargetTransform;
    if (!looked || !turning) co_return;
    auto direction = [&]() {
        Vector3 d = engine::math::Normalized(looked->position() - turning->position());
        // Flattens the direction and restores its length: (0.6, 0.8, 0) becomes (0.6, 0, 0), then
        // (1, 0, 0).
        if (parameters.IgnoreY) d = engine::math::Normalized(Vector3(d.x, 0, d.z));
        return d;
    };
    if (parameters.Instant) {
        turning->SetForward(direction());
        co_return;
    }
    for (;;) {
        if (!looked || !turning) co_return;
        // Recomputed each frame so that a moving target is followed.
        Vector3 d = direction();
        Vector3 fwd = turning->forward();
        // Ends without a snap, so a difference of up to AngleThreshold degrees can remain.
        if (engine::math::Angle(fwd, d) <= parameters.AngleThreshold) co_return;
        Vector3 next = engine::math::RotateTowards(
            fwd, d, parameters.RotateSpeed * engine::Time::deltaTime() * engine::math::Deg2Rad);
        turning->SetForward(next);
        co_await NextFrame();
    }
}

Routine InvokeCallbackListAction::TriggerAsync(ActionObject, ActionObject, ActionObject, std::vector<Boxed>) {
    // The callbacks run inside this call; the routine does not wait for work they leave running.
    parameters.onInvoked.Invoke();
    co_return;
}

}  // namespace game

#include "platform/tween/Shortcuts.h"

namespace game {

engine::Routine SetLocalRotationAction::TriggerAsync(ActionObject, ActionObject, ActionObject target,
                                                     std::vector<Boxed>) {
    ActionObject object = parameters.overrideTarget ? parameters.target : target;
    if (!object) co_return;
    if (!parameters.animate) {
        object->transform()->SetLocalEulerAngles(parameters.rotation);
        co_return;
    }
    engine::Tween t =
        engine::DOLocalRotate(object->transform(), parameters.rotation, parameters.duration, engine::RotateMode::Fast);
    // Without waitOver the routine ends while the tween is still playing, so a sequence starts its
    // next step alongside it.
    if (parameters.waitOver) co_await t.WaitForCompletion();
}

}  // namespace game
