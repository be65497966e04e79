#pragma once
// Tween shortcuts for transforms and the global tween controls, named as tween libraries name
// them. Every shortcut binds the tween to its Transform: it stops silently when the object
// is destroyed, and DOKill(transform) finds it.
#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

class Transform;

Tween DOMove(Transform* t, const Vector3& end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);
// Euler angles in degrees; Fast takes the shortest way.
Tween DORotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration);
Tween DOScale(Transform* t, const Vector3& end, float duration);
Tween DOScale(Transform* t, float end, float duration);
// Punches away from the start value by `punch` and springs back to it through `vibrato`
// swings per second; elasticity 0 never swings past the start, 1 swings as far back as forth.
Tween DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOPunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOPunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
// Kills (or completes) the tweens bound to a target; returns how many.
int DOKill(const Object* target, bool complete = false);
int DOComplete(const Object* target);

struct DOTween {
    static engine::Sequence Sequence();
    static int Kill(const Object* target, bool complete = false) { return DOKill(target, complete); }
    static int KillAll(bool complete = false);
    static int Complete(const Object* target) { return DOComplete(target); }
    static bool IsTweening(const Object* target);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
    // The easing of tweens made from now on (OutQuad unless changed; reset with the engine).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
};

struct DOVirtual {
    // A tween of no property: `onVirtualUpdate` receives the eased value every frame.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);
    // Calls `callback` after `delay` seconds (real time unless ignoreTimeScale is false).
    static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    static float EasedValue(float from, float to, float t, Ease ease);
};

}  // namespace engine
