#pragma once
// Carries its object along a spline. While `follow()` is on it advances `followSpeed` metres per
// second of game time each Update and places its transform on the spline, offset sideways and up
// in the spline's frame and facing along the track. Passing a trigger of the spline fires it;
// setting the percentage directly fires nothing unless asked to. Switching following on (or
// giving a following follower a spline) places the transform at once. Following is on for a
// new follower; followers that must wait for the start of a run are authored with it off.
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

class SplineFollower final : public Component {
public:
    enum class Wrap { Stop, Loop };  // at the end: stay there, or start over

    struct Motion {
        Vector2 offset{0};          // x sideways (the spline's right), y up, in metres
        Vector3 rotationOffset{0};  // Euler degrees applied after facing along the track
        bool applyPosition = true;
        bool applyRotation = true;  // face along the spline's direction
        bool applyScale = false;    // local scale = baseScale x the spline's size
        Vector3 baseScale{1};
    };

    const char* TypeName() const override { return "SplineFollower"; }
    ENGINE_REFERENCES(Component, onEndReached, onBeginningReached, spline_)

    SplineComputer* spline() const { return spline_.get(); }
    void SetSpline(SplineComputer* spline);
    bool follow() const { return follow_; }
    void SetFollow(bool on);

    float followSpeed = 10.f;  // metres per second; negative travels backward
    Wrap wrapMode = Wrap::Stop;
    Motion motion;
    bool useTriggers = true;  // whether this follower fires the spline's triggers
    CallbackList<> onEndReached;
    CallbackList<> onBeginningReached;

    // The sample at the current percentage (the spline point itself, without the offset).
    const SplineSample& result() const { return result_; }
    double GetPercent() const { return percent_; }
    // Jumps to a percentage and places the transform; fires the triggers between the old and the
    // new percentage only when asked.
    void SetPercent(double percent, bool checkTriggers = false);
    double GetDistance() const;
    void SetDistance(double distance, bool checkTriggers = false);
    // Travels `distance` metres now (negative: backward), firing triggers and end callbacks.
    void Move(double distance);
    // Places the transform at the current percentage again (after changing `motion`).
    void Rebuild() { ApplyMotion(); }

    void Start() override;
    void Update() override;

private:
    void ApplyMotion();
    void FireTriggers(double from, double to);

    Ref<SplineComputer> spline_;
    bool follow_ = true;
    double percent_ = 0.0;
    SplineSample result_;
};

}  // namespace engine
