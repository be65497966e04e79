#pragma once
// A smooth curve through authored control points (centripetal Catmull-Rom: it passes through
// every point and never loops or cusps between close points). Points are in the object's local
// space (the spline moves with its object) or in world space. Evaluation is in world space and
// by travelled percentage, uniform in distance thanks to an arc-length table that is rebuilt
// lazily whenever the points or the object's placement change (`version()` counts changes so
// users can cache against it). The spline also holds its triggers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/spline/SplineSample.h"
#include "platform/spline/SplineTrigger.h"

namespace engine {

struct SplinePoint {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};  // the up direction at this point
    float size = 1.f;
    SplinePoint() = default;
    SplinePoint(const Vector3& p, float s = 1.f, const Vector3& n = Vector3(0, 1, 0))
        : position(p), normal(n), size(s) {}
};

class SplineComputer final : public Component {
public:
    enum class Space { World, Local };

    SplineComputer() = default;
    // The copy keeps the points and triggers but measures itself again (it sits elsewhere).
    SplineComputer(const SplineComputer& other);
    const char* TypeName() const override { return "SplineComputer"; }
    ENGINE_REFERENCES(Component, triggers)

    const std::vector<SplinePoint>& GetPoints() const { return points_; }
    void SetPoints(std::vector<SplinePoint> points);
    void SetPoints(const std::vector<Vector3>& positions);
    void SetPoint(size_t index, const SplinePoint& point);
    size_t pointCount() const { return points_.size(); }
    // World position of a control point.
    Vector3 GetPointPosition(size_t index) const;
    Space space() const { return space_; }
    void SetSpace(Space space);
    bool isClosed() const { return closed_; }
    void SetClosed(bool closed);

    // World-space evaluation. Percent is clamped to 0..1.
    SplineSample Evaluate(double percent) const;
    Vector3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
    SplineSample EvaluateAtDistance(double distance) const { return Evaluate(DistanceToPercent(distance)); }
    // Length in metres between two percentages (the whole spline by default).
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    double PercentToDistance(double percent) const;
    double DistanceToPercent(double distance) const;
    // The percentage reached after `distance` metres from `start` (negative: backward), clamped.
    double Travel(double start, double distance) const;
    // The percentage of the point of the spline nearest to a world point.
    double Project(const Vector3& worldPoint) const;

    // Triggers, fired by followers that pass them.
    std::vector<SplineTrigger> triggers;
    // Adds a trigger; the reference stays valid until the list changes.
    SplineTrigger& AddTrigger(double percent, SplineTrigger::Type type = SplineTrigger::Type::Forward,
                              std::string name = {});
    // Fires the triggers that a move from `from` to `to` passes, in the order they are met.
    // Returns how many fired.
    int CheckTriggers(double from, double to, SplineFollower* follower = nullptr);
    void ResetTriggers();

    // Changes whenever the evaluated curve may have changed (points, space, the object's placement).
    std::uint64_t version() const;
    // Measures the curve now instead of on the next evaluation.
    void Rebuild() const { EnsureBuilt(); }

private:
    struct Segment {
        Vector3 p1, p2, m1, m2;  // Hermite form of the Catmull-Rom segment
        Vector3 n1, n2;
        float s1, s2;
    };
    struct TableEntry {
        double distance;
        double u;  // segment index + parameter within the segment
        Vector3 position;
    };
    void EnsureBuilt() const;
    void BuildSegments() const;
    Vector3 PositionAt(double u) const;
    SplineSample SampleAt(double u) const;
    double UAtDistance(double distance) const;
    void Changed() { ++pointsVersion_; }

    std::vector<SplinePoint> points_;
    Space space_ = Space::Local;
    bool closed_ = false;
    std::uint64_t pointsVersion_ = 1;

    mutable std::vector<Segment> segments_;
    mutable std::vector<TableEntry> table_;
    mutable double length_ = 0;
    mutable std::uint64_t builtVersion_ = 0;
    mutable bool built_ = false;
};

}  // namespace engine
