/*
 * Turns control points into a smooth curve that is addressed by distance travelled. Each pair of
 * neighbouring points becomes a cubic segment in world space, and stepping along the segments
 * fills a table of running length against u, the segment index plus the fraction inside it. A
 * query goes from percent to distance to u, so equal steps in percent cover equal lengths. The
 * public queries call EnsureBuilt first, which rebuilds when version() has changed; PositionAt,
 * SampleAt and UAtDistance rely on that having happened.
 */
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// Table resolution: a step every 25 cm, at least 8 and at most 4096 per segment.
constexpr float kStepLength = 0.25f;
constexpr int kMinSteps = 8, kMaxSteps = 4096;

// A chord of 4 m gives an interval of 2. The lower bound keeps coincident points from giving 0,
// since BuildSegments divides by these intervals.
float KnotInterval(const Vector3& a, const Vector3& b) {
    // Centripetal parameterisation: the square root of the chord length.
    return std::max(std::sqrt(math::Magnitude(b - a)), 1e-4f);
}

// Takes world up and removes its part along forward. Near vertical almost nothing would be left of
// it, so z is used there instead.
Vector3 Perpendicular(const Vector3& forward) {
    Vector3 guess = std::fabs(forward.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    return math::Normalized(guess - forward * glm::dot(guess, forward));
}
}  // namespace

// The built segments and the table are left out: the copy has a transform of its own and must
// build them from that.
SplineComputer::SplineComputer(const SplineComputer& other)
    : Component(other),
      triggers(other.triggers),
      points_(other.points_),
      space_(other.space_),
      closed_(other.closed_),
      pointsVersion_(other.pointsVersion_) {}

void SplineComputer::SetPoints(std::vector<SplinePoint> points) {
    points_ = std::move(points);
    Changed();
}

void SplineComputer::SetPoints(const std::vector<Vector3>& positions) {
    std::vector<SplinePoint> pts;
    pts.reserve(positions.size());
    for (const Vector3& p : positions) pts.emplace_back(p);
    SetPoints(std::move(pts));
}

// An index past the end grows the list, with default points in between: setting index 4 of a list
// of 2 also creates points 2 and 3.
void SplineComputer::SetPoint(size_t index, const SplinePoint& point) {
    if (index >= points_.size()) points_.resize(index + 1);
    points_[index] = point;
    Changed();
}

// Gives the world position in either space; an index out of range throws, as at() does.
Vector3 SplineComputer::GetPointPosition(size_t index) const {
    const Vector3& p = points_.at(index).position;
    return space_ == Space::Local ? transform()->TransformPoint(p) : p;
}

// The stored coordinates are not converted, only read differently, so the curve can move when the
// space changes.
void SplineComputer::SetSpace(Space space) {
    if (space_ == space) return;
    space_ = space;
    Changed();
}

void SplineComputer::SetClosed(bool closed) {
    if (closed_ == closed) return;
    closed_ = closed;
    Changed();
}

// Points in world space do not depend on the transform, so moving the object then causes no
// rebuild.
std::uint64_t SplineComputer::version() const {
    // Both counters only grow, so their sum changes whenever either does.
    return pointsVersion_ + (space_ == Space::Local ? transform()->version() : 0);
}

// ---- building ----

void SplineComputer::BuildSegments() const {
    segments_.clear();
    const size_t n = points_.size();
    // Fewer than two points make no segment; the queries handle that case themselves.
    if (n < 2) return;
    const bool local = space_ == Space::Local;
    std::vector<Vector3> p(n), nrm(n);
    for (size_t i = 0; i < n; ++i) {
        p[i] = local ? transform()->TransformPoint(points_[i].position) : points_[i].position;
        Vector3 up = local ? transform()->TransformDirection(points_[i].normal) : points_[i].normal;
        // A zero normal cannot be normalised and becomes world up.
        nrm[i] = math::SqrMagnitude(up) > 1e-12f ? math::Normalized(up) : Vector3(0, 1, 0);
    }
    // A closed spline has one more segment, from the last point back to the first: 4 points give 4
    // segments instead of 3.
    const size_t count = closed_ ? n : n - 1;
    // Neighbour lookup that may run past either end. In C++ -1 % 4 is -1, so adding n and taking
    // the remainder again yields 3, the last point.
    auto at = [&](long i) -> Vector3 {
        if (closed_)
            return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        // Open ends continue straight: the phantom point mirrors the neighbour.
        if (i < 0) return p[0] * 2.f - p[1];
        if (i >= static_cast<long>(n)) return p[n - 1] * 2.f - p[n - 2];
        return p[static_cast<size_t>(i)];
    };
    for (size_t s = 0; s < count; ++s) {
        long i = static_cast<long>(s);
        Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        float d01 = KnotInterval(p0, p1), d12 = KnotInterval(p1, p2), d23 = KnotInterval(p2, p3);
        Segment seg;
        seg.p1 = p1;
        seg.p2 = p2;
        // Tangents of a Catmull-Rom curve with uneven intervals, multiplied by d12 because t runs
        // from 0 to 1 over the segment. With equal intervals m1 reduces to (p2 - p0) / 2.
        seg.m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
        seg.m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
        size_t i2 = (s + 1) % n;
        seg.n1 = nrm[s];
        seg.n2 = nrm[i2];
        seg.s1 = points_[s].size;
        seg.s2 = points_[i2].size;
        segments_.push_back(seg);
    }
}

// Refreshes the cached curve from const queries, and only when the version differs from the one
// last built. PositionAt is used in here, so it must not call back into this method.
void SplineComputer::EnsureBuilt() const {
    const std::uint64_t v = version();
    if (built_ && v == builtVersion_) return;
    built_ = true;
    builtVersion_ = v;
    BuildSegments();
    table_.clear();
    length_ = 0;
    if (segments_.empty()) return;
    // The entry at distance 0 gives every later entry a predecessor to interpolate from.
    table_.push_back({0.0, 0.0, segments_[0].p1});
    for (size_t s = 0; s < segments_.size(); ++s) {
        // A cheap length estimate; differing tangents hint at a bend and add steps. A straight 10
        // m segment gets 40 steps, while a 1 m one would get 4 and is raised to 8.
        float chord = math::Magnitude(segments_[s].p2 - segments_[s].p1) +
                      0.5f * math::Magnitude(segments_[s].m1 - segments_[s].m2);
        int steps = std::clamp(static_cast<int>(std::ceil(chord / kStepLength)), kMinSteps, kMaxSteps);
        for (int k = 1; k <= steps; ++k) {
            double u = static_cast<double>(s) + static_cast<double>(k) / steps;
            Vector3 pos = PositionAt(u);
            length_ += math::Magnitude(pos - table_.back().position);
            table_.push_back({length_, u, pos});
        }
    }
}

// ---- evaluation ----

Vector3 SplineComputer::PositionAt(double u) const {
    // The whole part of u picks the segment and the rest is t: 1.25 is a quarter into segment 1.
    // At the very end, u = 3 with 3 segments, the index is held at 2 and t becomes 1, which yields
    // p2 exactly.
    size_t s = std::min(static_cast<size_t>(std::max(u, 0.0)), segments_.size() - 1);
    const Segment& g = segments_[s];
    float t = static_cast<float>(std::clamp(u - static_cast<double>(s), 0.0, 1.0));
    float t2 = t * t, t3 = t2 * t;
    return g.p1 * (2 * t3 - 3 * t2 + 1) + g.m1 * (t3 - 2 * t2 + t) + g.p2 * (-2 * t3 + 3 * t2) + g.m2 * (t3 - t2);
}

// Adds a frame to the position: forward from the curve's derivative, up from the blended point
// normals, and right from those two.
SplineSample SplineComputer::SampleAt(double u) const {
    size_t s = std::min(static_cast<size_t>(std::max(u, 0.0)), segments_.size() - 1);
    const Segment& g = segments_[s];
    float t = static_cast<float>(std::clamp(u - static_cast<double>(s), 0.0, 1.0));
    float t2 = t * t;
    SplineSample out;
    out.position = PositionAt(u);
    Vector3 d =
        g.p1 * (6 * t2 - 6 * t) + g.m1 * (3 * t2 - 4 * t + 1) + g.p2 * (-6 * t2 + 6 * t) + g.m2 * (3 * t2 - 2 * t);
    // Where the derivative vanishes the chord stands in, and if that is zero as well, the z axis.
    if (math::SqrMagnitude(d) < 1e-12f) d = g.p2 - g.p1;
    out.forward = math::SqrMagnitude(d) > 1e-12f ? math::Normalized(d) : Vector3(0, 0, 1);
    Vector3 up = g.n1 + (g.n2 - g.n1) * t;
    // Removes the part along the track so that up is perpendicular to forward. A normal that runs
    // along the track leaves nothing, and Perpendicular then picks a direction.
    up -= out.forward * glm::dot(up, out.forward);
    out.up = math::SqrMagnitude(up) > 1e-10f ? math::Normalized(up) : Perpendicular(out.forward);
    out.right = glm::cross(out.up, out.forward);
    out.size = g.s1 + (g.s2 - g.s1) * t;
    return out;
}

// The two early returns ensure that the search finds an entry beyond the distance and that it has
// a predecessor. Between entries at 2.0 m (u 1.0) and 2.5 m (u 1.2), a distance of 2.1 m gives u
// 1.04.
double SplineComputer::UAtDistance(double distance) const {
    if (distance <= 0) return 0.0;
    if (distance >= length_) return static_cast<double>(segments_.size());
    auto it = std::upper_bound(table_.begin(), table_.end(), distance,
                               [](double d, const TableEntry& e) { return d < e.distance; });
    const TableEntry& b = *it;
    const TableEntry& a = *(it - 1);
    double span = b.distance - a.distance;
    double f = span > 0 ? (distance - a.distance) / span : 0.0;
    return a.u + (b.u - a.u) * f;
}

SplineSample SplineComputer::Evaluate(double percent) const {
    EnsureBuilt();
    percent = std::clamp(percent, 0.0, 1.0);
    SplineSample out;
    // With no segments the frame comes from the transform, and the position from the single point
    // if there is one.
    if (segments_.empty()) {
        out.position = points_.empty() ? transform()->position() : GetPointPosition(0);
        out.forward = transform()->forward();
        out.up = transform()->up();
        out.right = transform()->right();
        out.size = points_.empty() ? 1.f : points_[0].size;
    } else {
        out = SampleAt(UAtDistance(percent * length_));
    }
    out.percent = percent;
    return out;
}

double SplineComputer::CalculateLength(double from, double to) const {
    EnsureBuilt();
    return std::fabs(std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * length_;
}

double SplineComputer::PercentToDistance(double percent) const {
    EnsureBuilt();
    return std::clamp(percent, 0.0, 1.0) * length_;
}

double SplineComputer::DistanceToPercent(double distance) const {
    EnsureBuilt();
    if (length_ <= 0) return 0.0;
    return std::clamp(distance / length_, 0.0, 1.0);
}

// Stops at the ends, on a closed spline too: on 20 m, starting at 0.9 and moving 5 m gives 1.
double SplineComputer::Travel(double start, double distance) const {
    return DistanceToPercent(PercentToDistance(start) + distance);
}

// Tests the point against every straight piece between table entries, so the result is as fine as
// the table and the cost grows with its size. On a tie the earlier piece wins.
double SplineComputer::Project(const Vector3& point) const {
    EnsureBuilt();
    if (table_.size() < 2) return 0.0;
    double best = std::numeric_limits<double>::max(), bestDistance = 0;
    for (size_t i = 1; i < table_.size(); ++i) {
        const Vector3 a = table_[i - 1].position, ab = table_[i].position - a;
        float len2 = math::SqrMagnitude(ab);
        float f = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.f, 1.f) : 0.f;
        double d2 = math::SqrMagnitude(a + ab * f - point);
        if (d2 < best) {
            best = d2;
            bestDistance = table_[i - 1].distance + (table_[i].distance - table_[i - 1].distance) * f;
        }
    }
    return DistanceToPercent(bestDistance);
}

// ---- triggers ----

SplineTrigger& SplineComputer::AddTrigger(double percent, SplineTrigger::Type type, std::string name) {
    SplineTrigger t;
    t.position = percent;
    t.type = type;
    t.name = std::move(name);
    triggers.push_back(std::move(t));
    // The reference points into the vector and is valid only until the list next reallocates.
    return triggers.back();
}

// Fires the crossed triggers in the order of travel: going from 0.8 to 0.2, one at 0.6 comes
// before one at 0.3. The stable sort keeps list order for equal positions. The result counts only
// the triggers whose Fire returned true.
int SplineComputer::CheckTriggers(double from, double to, SplineFollower* follower) {
    std::vector<size_t> crossed;
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].IsCrossedBy(from, to)) crossed.push_back(i);
    const bool forward = to > from;
    std::stable_sort(crossed.begin(), crossed.end(), [&](size_t a, size_t b) {
        return forward ? triggers[a].position < triggers[b].position : triggers[a].position > triggers[b].position;
    });
    int fired = 0;
    // A callback may change the list: look each trigger up again before firing it.
    for (size_t i : crossed)
        if (i < triggers.size() && triggers[i].Fire(follower)) ++fired;
    return fired;
}

void SplineComputer::ResetTriggers() {
    for (auto& t : triggers) t.ResetWorkOnce();
}

}  // namespace engine
