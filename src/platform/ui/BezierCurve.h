#pragma once
// A cubic Bézier curve through four control points (the reward multiplier bar moves its
// cursor along one): points by parameter, the length, and the height at a horizontal
// position for curves whose x only grows (or only shrinks) along the parameter.
#include "platform/core/Math.h"

namespace engine {

struct BezierCurve {
    Vector2 p0{0, 0}, p1{0, 0}, p2{0, 0}, p3{0, 0};

    BezierCurve() = default;
    BezierCurve(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) : p0(a), p1(b), p2(c), p3(d) {}

    // Point at parameter t (clamped to 0..1).
    Vector2 Evaluate(float t) const;
    // Tangent (derivative) at t.
    Vector2 Derivative(float t) const;
    // Arc length, summed over `segments` straight pieces.
    float Length(int segments = 64) const;
    // Parameter at which x is reached (bisection; x outside the curve's range clamps to an end).
    float ParameterAtX(float x) const;
    // y where the curve passes x.
    float EvaluateYAtX(float x) const { return Evaluate(ParameterAtX(x)).y; }
    // Point at a distance along the curve from its start (clamped to the length).
    Vector2 PointAtDistance(float distance, int segments = 64) const;
};

}  // namespace engine
