#include "platform/spline/SplineTrigger.h"

namespace engine {

bool SplineTrigger::IsCrossedBy(double from, double to) const {
    if (!enabled || (workOnce && worked_) || from == to) return false;
    bool forward = to > from;
    if (forward && type == Type::Backward) return false;
    if (!forward && type == Type::Forward) return false;
    return forward ? (from < position && position <= to) : (to <= position && position < from);
}

bool SplineTrigger::Fire(SplineFollower* follower) {
    if (!enabled || (workOnce && worked_)) return false;
    worked_ = true;
    // Copies first: a callback may change the spline's trigger list and move this trigger.
    CallbackList<> cross = onCross;
    CallbackList<SplineFollower*> userCross = onUserCross;
    cross.Invoke();
    userCross.Invoke(follower);
    return true;
}

}  // namespace engine
