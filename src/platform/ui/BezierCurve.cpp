/*
 * Evaluates a cubic curve through the weights of its four control points and answers length and
 * distance questions by sampling it at evenly spaced parameters. Length and PointAtDistance add up
 * the same chords, so a distance derived from Length fits PointAtDistance only when both use the
 * same segment count.
 */
#include "platform/ui/BezierCurve.h"

namespace engine {

Vector2 BezierCurve::Evaluate(float t) const {
    t = math::Clamp01(t);
    float u = 1.f - t;
    return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

Vector2 BezierCurve::Derivative(float t) const {
    t = math::Clamp01(t);
    float u = 1.f - t;
    return 3.f * u * u * (p1 - p0) + 6.f * u * t * (p2 - p1) + 3.f * t * t * (p3 - p2);
}

float BezierCurve::Length(int segments) const {
    segments = segments < 1 ? 1 : segments;
    float length = 0;
    Vector2 prev = p0;
    for (int i = 1; i <= segments; ++i) {
        Vector2 p = Evaluate(static_cast<float>(i) / segments);
        length += glm::length(p - prev);
        prev = p;
    }
    return length;
}

float BezierCurve::ParameterAtX(float x) const {
    bool increasing = p3.x >= p0.x;
    float lo = 0.f, hi = 1.f;
    // Forty halvings of 0..1 use up float precision. Comparing with `increasing` swaps the kept
    // half when x falls along the curve.
    for (int i = 0; i < 40; ++i) {
        float mid = (lo + hi) * 0.5f;
        float mx = Evaluate(mid).x;
        if ((mx < x) == increasing)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) * 0.5f;
}

Vector2 BezierCurve::PointAtDistance(float distance, int segments) const {
    segments = segments < 1 ? 1 : segments;
    if (distance <= 0) return p0;
    Vector2 prev = p0;
    float walked = 0;
    for (int i = 1; i <= segments; ++i) {
        Vector2 p = Evaluate(static_cast<float>(i) / segments);
        float piece = glm::length(p - prev);
        if (walked + piece >= distance && piece > 0) {
            float f = (distance - walked) / piece;
            // Interpolates the parameter, not the chord, so the point lies on the curve: 4
            // segments, i = 2 and f = 0.5 give 1.5 / 4 = 0.375.
            return Evaluate((static_cast<float>(i - 1) + f) / segments);
        }
        walked += piece;
        prev = p;
    }
    return p3;
}

}  // namespace engine
