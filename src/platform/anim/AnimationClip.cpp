/*
 * Stores keys and events in time order and samples curves at a clip time. The sorted insert in
 * AddKey lets Evaluate find its segment by binary search, so code that fills keys directly must
 * keep the order. AddCurve and AddEvent return references into vectors, valid until the next add.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A key with an equal time goes after the existing one; two keys at one time make a jump.
TransformCurve& TransformCurve::AddKey(float time, const Vector3& value) {
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, Keyframe{time, value});
    return *this;
}

Vector3 TransformCurve::Evaluate(float time) const {
    if (keys.empty()) return Vector3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The checks above leave time strictly between the first and last key, so next is neither
    // begin nor end and i0 is valid.
    const size_t i1 = static_cast<size_t>(next - keys.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& a = keys[i0];
    const Keyframe& b = keys[i1];
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float u = (time - a.time) / span;
    if (interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite; tangents in value per second from the neighbouring keys, flat at the ends.
    auto tangent = [&](size_t i) {
        if (i == 0 || i + 1 >= keys.size()) return Vector3(0);
        float dt = keys[i + 1].time - keys[i - 1].time;
        return dt > 0.f ? (keys[i + 1].value - keys[i - 1].value) / dt : Vector3(0);
    };
    // Tangents are per second, so they are scaled by span. For smooth keys 0, 10, 40 at 0, 1, 2 s
    // the middle tangent is 20, and at 0.5 s the result is 10 * 0.5 - 20 * 0.125 = 2.5.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return a.value * h00 + tangent(i0) * (h10 * span) + b.value * h01 + tangent(i1) * (h11 * span);
}

TransformCurve& AnimationClip::AddCurve(std::string path, CurveProperty property, CurveInterpolation interpolation) {
    curves.push_back(TransformCurve{std::move(path), property, interpolation, {}});
    return curves.back();
}

AnimationEvent& AnimationClip::AddEvent(float normalizedTime, std::string functionName) {
    AnimationEvent e;
    e.time = normalizedTime;
    e.functionName = std::move(functionName);
    auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    return *events.insert(at, std::move(e));
}

float AnimationClip::ClipTime(double normalizedTime, bool looping) const {
    // Looping, 2.25 wraps to 0.25; without looping it clamps to 1.
    double n = looping ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
    // A looping clip that has just completed a pass shows its last frame, not its first.
    if (looping && n == 0.0 && normalizedTime > 0.0) n = 1.0;
    return static_cast<float>(n) * length;
}

}  // namespace engine
