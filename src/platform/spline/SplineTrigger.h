#pragma once
// A trigger at a travelled percentage of a spline. A follower that passes it fires its
// callbacks: moving forward, backward or both, depending on its type. A "work once" trigger
// fires a single time until ResetWorkOnce.
#include <string>

#include "platform/core/Callback.h"

namespace engine {

class SplineFollower;

class SplineTrigger {
public:
    ENGINE_FIELD_REFERENCES(onCross, onUserCross)
    enum class Type { Double, Forward, Backward };

    std::string name;
    double position = 0.5;  // percent along the spline, 0..1
    Type type = Type::Forward;
    bool workOnce = false;
    bool enabled = true;
    CallbackList<> onCross;
    // The same moment with the follower that crossed (several followers may share a spline).
    CallbackList<SplineFollower*> onUserCross;

    // Whether a move from `from` to `to` passes this trigger in a direction it reacts to.
    // Forward: from < position <= to; backward: to <= position < from.
    bool IsCrossedBy(double from, double to) const;
    // Runs the callbacks (and marks a work-once trigger as worked). False when it may not fire.
    bool Fire(SplineFollower* follower);
    bool worked() const { return worked_; }
    void ResetWorkOnce() { worked_ = false; }

private:
    bool worked_ = false;
};

}  // namespace engine
