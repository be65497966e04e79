/*
 * Turns metres travelled into a percentage of the spline and places the transform there. Update
 * hands speed times frame time to Move, and both Move and SetPercent store percent_ first, then
 * call ApplyMotion, then fire triggers. ApplyMotion takes one sample into result_ and writes the
 * parts of the transform that motion enables. Without a spline the transform is left alone.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/loop/Time.h"

namespace engine {

void SplineFollower::SetSpline(SplineComputer* spline) {
    spline_ = spline;
    if (follow_ && spline) ApplyMotion();
}

void SplineFollower::SetFollow(bool on) {
    follow_ = on;
    if (on && spline()) ApplyMotion();
}

void SplineFollower::Start() {
    if (follow_ && spline()) ApplyMotion();
}

void SplineFollower::Update() {
    if (!follow_ || !spline()) return;
    Move(static_cast<double>(followSpeed) * Time::deltaTime());
}

void SplineFollower::SetPercent(double percent, bool checkTriggers) {
    double from = percent_;
    percent_ = std::clamp(percent, 0.0, 1.0);
    ApplyMotion();
    if (checkTriggers) FireTriggers(from, percent_);
}

double SplineFollower::GetDistance() const {
    SplineComputer* s = spline();
    return s ? s->PercentToDistance(percent_) : 0.0;
}

void SplineFollower::SetDistance(double distance, bool checkTriggers) {
    SplineComputer* s = spline();
    if (!s) return;
    SetPercent(s->DistanceToPercent(distance), checkTriggers);
}

void SplineFollower::Move(double distance) {
    SplineComputer* s = spline();
    if (!s) return;
    const double length = s->CalculateLength();
    const double from = percent_;
    if (length <= 0) {
        ApplyMotion();
        return;
    }
    double d = from * length + distance;
    bool reachedEnd = false, reachedBeginning = false, wrapped = false;
    if (distance > 0 && d >= length) {
        // In Stop mode a follower already resting at 1.0 keeps arriving here on each Update, so
        // the test on from makes the end callback run on arrival and not every frame.
        reachedEnd = from < 1.0 || wrapMode == Wrap::Loop;
        if (wrapMode == Wrap::Loop) {
            // On a 100 m spline, a move of 10 m from 0.95 gives 105, which wraps to 5 m, or 0.05.
            d = std::fmod(d, length);
            wrapped = true;
        } else {
            d = length;
        }
    } else if (distance < 0 && d <= 0) {
        reachedBeginning = from > 0.0 || wrapMode == Wrap::Loop;
        if (wrapMode == Wrap::Loop) {
            // The mirror case: 10 m backward from 0.05 gives -5, which wraps to 95 m.
            d = length - std::fmod(-d, length);
            wrapped = true;
        } else {
            d = 0;
        }
    }
    percent_ = std::clamp(d / length, 0.0, 1.0);
    ApplyMotion();
    // Callbacks run after the transform is placed, so they see the follower where it now is.
    if (!wrapped) {
        FireTriggers(from, percent_);
    } else if (distance > 0) {
        FireTriggers(from, 1.0);
        // IsCrossedBy leaves out the starting value itself, so the second leg starts a hair below
        // 0; starting at 0 would miss a trigger placed exactly there.
        FireTriggers(-1e-12, percent_);
    } else {
        FireTriggers(from, 0.0);
        // Likewise a hair above 1, so a trigger at exactly 1.0 counts when wrapping backward.
        FireTriggers(1.0 + 1e-12, percent_);
    }
    if (reachedEnd) onEndReached.Invoke();
    if (reachedBeginning) onBeginningReached.Invoke();
}

void SplineFollower::FireTriggers(double from, double to) {
    SplineComputer* s = spline();
    if (!useTriggers || !s || from == to) return;
    s->CheckTriggers(from, to, this);
}

void SplineFollower::ApplyMotion() {
    SplineComputer* s = spline();
    if (!s) return;
    result_ = s->Evaluate(percent_);
    Transform* t = transform();
    if (motion.applyPosition) t->SetPosition(result_.Offset(Vector3(motion.offset.x, motion.offset.y, 0)));
    if (motion.applyRotation) t->SetRotation(result_.rotation() * math::Euler(motion.rotationOffset));
    if (motion.applyScale) t->SetLocalScale(motion.baseScale * result_.size);
}

}  // namespace engine
