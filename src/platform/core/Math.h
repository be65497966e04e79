#pragma once
// Vector, rotation and colour types of the engine, with the helpers game code expects
// (Euler angles in degrees reported in 0..360, Lerp, MoveTowards, SmoothDamp ...).
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vector4 ToVector() const { return {r, g, b, a}; }
    static Color Lerp(const Color& x, const Color& y, float t);
    // "RRGGBB" or "RRGGBBAA", with or without a leading '#'. Returns false on malformed text.
    static bool TryParseHtml(const std::string& text, Color& out);
    // Upper-case "RRGGBB" (alpha dropped), the form stored in settings.
    std::string ToHtmlRGB() const;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;
constexpr float Epsilon = 1e-6f;

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDistance);
// Wraps an angle in degrees into [0, 360).
float WrapAngle360(float degrees);
// Signed difference b - a in (-180, 180].
float DeltaAngle(float a, float b);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime);

// Rotation from Euler angles in degrees, applied in the order Z, then X, then Y (the engine convention).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two directions.
float Angle(const Vector3& a, const Vector3& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Vector3 RotateTowards(const Vector3& from, const Vector3& to, float maxRadians);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
inline Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
}  // namespace math
}  // namespace engine
