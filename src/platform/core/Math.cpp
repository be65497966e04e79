/*
 * Implements the colour conversions, smoothing and rotation helpers that are too long to inline.
 * They keep no state of their own; SmoothDamp carries its motion between calls in the caller's
 * velocity. Euler and ToEuler depend on the same axis order and must change together, and many of
 * the guards exist to keep zero-length vectors or rounding from producing NaN.
 */
#include "platform/core/Math.h"

#include <cstdio>

namespace engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = math::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

bool Color::TryParseHtml(const std::string& text, Color& out) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour. The result is written only after
    // all digits parse, so a failure leaves the caller's colour untouched.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            // Two hex digits make one channel: "FA" gives 15 * 16 + 10 = 250.
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

std::string Color::ToHtmlRGB() const {
    // Rounds to nearest after clamping: 0.5 becomes 127.5, then 128, written as "80".
    auto byte = [](float f) { return static_cast<unsigned>(std::lround(math::Clamp01(f) * 255.f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(r), byte(g), byte(b));
    return buf;
}

namespace math {

Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDistance) {
    Vector3 d = target - cur;
    float len = Magnitude(d);
    // The second test avoids dividing by a near-zero length when the distance is negative.
    if (len <= maxDistance || len < 1e-9f) return target;
    return cur + d / len * maxDistance;
}

float WrapAngle360(float degrees) {
    float a = std::fmod(degrees, 360.f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (a < 0) a += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    if (a >= 360.f) a -= 360.f;
    return a;
}

float DeltaAngle(float a, float b) {
    float d = WrapAngle360(b - a);
    // Takes the short way round: from 10 to 350 the wrapped difference is 340, reported as -20.
    if (d > 180.f) d -= 360.f;
    return d;
}

// Steps a critically damped spring; the caller must pass the same velocity variable back on each
// call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of exp(-x), which stays between 0 and 1 for any non-negative step.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step reached or passed the target: the value stops there and the velocity
    // becomes zero.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

Quaternion Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3(0, 0, 1));
    // The rightmost factor acts first, which gives the order Z, X, Y.
    return glm::normalize(qy * qx * qz);
}

Vector3 ToEuler(const Quaternion& qin) {
    // Inverse of Euler() above (rotation = Ry * Rx * Rz).
    Quaternion q = glm::normalize(qin);
    Matrix4 m = glm::mat4_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees, Y and Z turn about the same axis and cannot be told apart, so
    // the other branch sets z to 0 and gives the whole turn to y.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {WrapAngle360(x * Rad2Deg), WrapAngle360(y * Rad2Deg), WrapAngle360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) < 1e-10f) return Quaternion(1, 0, 0, 0);
    Vector3 u = up;
    // An up vector nearly parallel to forward makes the cross product vanish, so world Y replaces
    // it, or Z when forward itself is close to vertical.
    if (std::fabs(glm::dot(f, Normalized(u))) > 0.9999f)
        u = std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    Vector3 r = Normalized(glm::cross(u, f));
    Vector3 uu = glm::cross(f, r);
    glm::mat3 m(r, uu, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) { return glm::angleAxis(degrees * Deg2Rad, Normalized(axis)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle: 0.7071 gives 45, doubled to 90 degrees.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return std::acos(std::min(d, 1.f)) * 2.f * Rad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    float denom = Magnitude(a) * Magnitude(b);
    if (denom < 1e-15f) return 0.f;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 1e-4f) return to;
    // The limit becomes a fraction of the whole turn: 30 of 90 degrees gives t = 1/3.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vector3 RotateTowards(const Vector3& from, const Vector3& to, float maxRadians) {
    float angle = Angle(from, to) * Deg2Rad;
    if (angle <= 1e-6f) return to;
    float t = std::min(1.f, maxRadians / angle);
    Vector3 axis = glm::cross(from, to);
    if (SqrMagnitude(axis) < 1e-12f) axis = std::fabs(from.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    Quaternion r = glm::angleAxis(angle * t, Normalized(axis));
    // Length blends by the same fraction as the angle: halfway from length 2 to 4 is 3.
    float len = Magnitude(from) + (Magnitude(to) - Magnitude(from)) * t;
    return Normalized(r * from) * len;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length means the normal need not be unit length.
    return v - normal * (glm::dot(v, normal) / sq);
}

}  // namespace math
}  // namespace engine
