/*
 * Builds tweens for transforms, along with free-standing value tweens and timers, as records kept
 * by the tween system. Each builder creates a record, looks it up by its new id, fills in the
 * fields its kind needs and returns a handle made from that id. The transform shortcuts share one
 * helper that binds the tween to its object by instance id, and the kill, complete and query calls
 * take an object and pass on the same sort of id. The remaining global controls go straight to the
 * one shared system.
 */
#include "platform/tween/Shortcuts.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace engine {
namespace {
using tweening::Kind;
using tweening::Record;
using tweening::System;

// Callers leave id unset, so both paths must write it. A null transform gives id 0 and a null
// record: the caller skips its own settings and returns a handle on which later calls find no
// tween. The object is stored by instance id, not by pointer, and target starts out equal to
// transform, though SetTarget can change target alone later.
Record* MakeTransformTween(Transform* t, Kind kind, const Vector3& end, float duration, std::uint64_t& id) {
    if (!t) {
        Debug::LogWarning("A transform tween was asked for a null transform");
        id = 0;
        return nullptr;
    }
    id = System::Get().Create(kind, duration);
    Record* r = System::Get().Find(id);
    r->transform = r->target = t->GetInstanceID();
    r->to = Vector4(end, 0.f);
    return r;
}

// axes is a bit mask, 1 for x, 2 for y and 4 for z, so the default 7 takes all three. The
// single-axis shortcuts pass one bit and put zeros in the other components of end, which are
// fillers and not destinations.
Tween Simple(Transform* t, Kind kind, const Vector3& end, float duration, std::uint8_t axes = 7) {
    std::uint64_t id;
    if (Record* r = MakeTransformTween(t, kind, end, duration, id)) r->axisMask = axes;
    return Tween(id);
}

Tween Rotation(Transform* t, Kind kind, const Vector3& endEuler, float duration, RotateMode mode) {
    std::uint64_t id;
    if (Record* r = MakeTransformTween(t, kind, endEuler, duration, id)) r->rotateMode = mode;
    return Tween(id);
}

// Uses the same kinds as the Euler rotations, so quaternionEnd is what tells the two apart. The
// real end goes in qTo, normalised because callers may pass any length; the zero vector merely
// fills the Euler end.
Tween RotationTo(Transform* t, Kind kind, const Quaternion& end, float duration) {
    std::uint64_t id;
    if (Record* r = MakeTransformTween(t, kind, Vector3(0), duration, id)) {
        r->quaternionEnd = true;
        r->qTo = glm::normalize(end);
    }
    return Tween(id);
}

// The punch offset travels in the record's end value, and channel says which property it moves.
// Elasticity is held to 0..1, so 1.5 acts as 1.
Tween Punch(Transform* t, tweening::PunchChannel channel, const Vector3& punch, float duration, int vibrato,
            float elasticity) {
    std::uint64_t id;
    if (Record* r = MakeTransformTween(t, Kind::Punch, punch, duration, id)) {
        r->punch = channel;
        r->vibrato = vibrato;
        r->elasticity = std::clamp(elasticity, 0.f, 1.f);
        // Set here so that a changed default ease does not alter punches; a later SetEase still
        // replaces it.
        r->ease = Ease::OutQuad;
    }
    return Tween(id);
}
}  // namespace

Tween DOMove(Transform* t, const Vector3& end, float d) { return Simple(t, Kind::Move, end, d); }
Tween DOMoveX(Transform* t, float end, float d) { return Simple(t, Kind::Move, Vector3(end, 0, 0), d, 1); }
Tween DOMoveY(Transform* t, float end, float d) { return Simple(t, Kind::Move, Vector3(0, end, 0), d, 2); }
Tween DOMoveZ(Transform* t, float end, float d) { return Simple(t, Kind::Move, Vector3(0, 0, end), d, 4); }
Tween DOLocalMove(Transform* t, const Vector3& end, float d) { return Simple(t, Kind::LocalMove, end, d); }
Tween DOLocalMoveX(Transform* t, float end, float d) { return Simple(t, Kind::LocalMove, Vector3(end, 0, 0), d, 1); }
Tween DOLocalMoveY(Transform* t, float end, float d) { return Simple(t, Kind::LocalMove, Vector3(0, end, 0), d, 2); }
Tween DOLocalMoveZ(Transform* t, float end, float d) { return Simple(t, Kind::LocalMove, Vector3(0, 0, end), d, 4); }
Tween DOScale(Transform* t, const Vector3& end, float d) { return Simple(t, Kind::Scale, end, d); }
Tween DOScale(Transform* t, float end, float d) { return Simple(t, Kind::Scale, Vector3(end), d); }

Tween DORotate(Transform* t, const Vector3& e, float d, RotateMode m) { return Rotation(t, Kind::Rotate, e, d, m); }
Tween DOLocalRotate(Transform* t, const Vector3& e, float d, RotateMode m) {
    return Rotation(t, Kind::LocalRotate, e, d, m);
}
Tween DORotateQuaternion(Transform* t, const Quaternion& q, float d) { return RotationTo(t, Kind::Rotate, q, d); }
Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& q, float d) {
    return RotationTo(t, Kind::LocalRotate, q, d);
}

Tween DOPunchScale(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, tweening::PunchChannel::Scale, punch, d, vibrato, elasticity);
}
Tween DOPunchPosition(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, tweening::PunchChannel::LocalPosition, punch, d, vibrato, elasticity);
}
Tween DOPunchRotation(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, tweening::PunchChannel::LocalRotation, punch, d, vibrato, elasticity);
}

// A null target matches nothing and returns 0, so it can't be used to reach tweens that have no
// target.
int DOKill(const Object* target, bool complete) {
    return target ? System::Get().KillTarget(target->GetInstanceID(), complete) : 0;
}

int DOComplete(const Object* target) { return target ? System::Get().CompleteTarget(target->GetInstanceID()) : 0; }

// ---- global controls ----

engine::Sequence DOTween::Sequence() { return engine::Sequence(System::Get().Create(Kind::Sequence, 0.f)); }
int DOTween::KillAll(bool complete) { return System::Get().KillAll(complete); }
bool DOTween::IsTweening(const Object* target) { return target && System::Get().IsTweening(target->GetInstanceID()); }
int DOTween::TotalActiveTweens() { return System::Get().ActiveCount(); }
int DOTween::TotalPlayingTweens() { return System::Get().PlayingCount(); }
void DOTween::SetDefaultEase(Ease ease) { System::Get().defaultEase = ease; }
Ease DOTween::DefaultEase() { return System::Get().defaultEase; }

// The values sit in the x component alone. No target is set here, so whatever the callback
// captures must outlive the tween, or the caller must kill the tween first.
Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
    std::uint64_t id = System::Get().Create(Kind::Virtual, duration);
    Record* r = System::Get().Find(id);
    r->from = Vector4(from, 0, 0, 0);
    r->to = Vector4(to, 0, 0, 0);
    r->onVirtual = std::move(onVirtualUpdate);
    return Tween(id);
}

// The wait is the tween's duration, not its delay, and the callback takes the Complete slot:
// setting another Complete callback on the returned tween replaces this one.
Tween DOVirtual::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    std::uint64_t id = System::Get().Create(Kind::Interval, delay);
    Record* r = System::Get().Find(id);
    r->onComplete = std::move(callback);
    r->unscaled = ignoreTimeScale;
    return Tween(id);
}

// Computes at once, with no tween made. From 10 to 20 at t = 0.5 with OutQuad the progress is
// 0.75, so the result is 17.5. The Back easings use the default overshoot.
float DOVirtual::EasedValue(float from, float to, float t, Ease ease) {
    return from + (to - from) * easing::Evaluate(ease, t);
}

}  // namespace engine
