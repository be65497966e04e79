/*
 * Keeps lists of the enabled cameras and lights and turns a camera's settings into matrices and
 * point conversions. A world point passes through the view matrix, the projection matrix and the
 * divide by w to reach 0..1 viewport coordinates, which the screen functions scale by the pixel
 * size of the target or the screen. OnEnable and OnDisable maintain the lists that main() and
 * sun() search. The scene-wide look settings are static, so cameras share them.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

int Camera::screenWidth = 540;
int Camera::screenHeight = 960;

namespace {
// The function-local static is built on first use, so registration never depends on initialisation
// order between source files. The pointers are not owned.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> c;
    return c;
}
std::vector<Light*>& Lights() {
    static std::vector<Light*> l;
    return l;
}
}  // namespace

void Camera::OnEnable() {
    auto& c = Cameras();
    if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}
void Camera::OnDisable() { std::erase(Cameras(), this); }

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the camera that was enabled first when depths are equal.
    for (Camera* c : Cameras())
        if (!c->targetTexture && c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

float Camera::aspect() const {
    if (targetTexture && targetTexture->height > 0)
        return static_cast<float>(targetTexture->width) / targetTexture->height;
    return screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.f;
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Half extents: size 5 at aspect 0.5625 shows 10 units of height and 5.625 of width.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    const float a = aspect();
    return glm::perspective(VerticalFieldOfView(a) * math::Deg2Rad, a, nearClipPlane, farClipPlane);
}

float Camera::VerticalFieldOfView(float a) const {
    if (targetTexture || a >= designAspect || a <= 0.f) return fieldOfView;
    // Widens the half-angle tangent by the ratio of aspects, which keeps the horizontal extent
    // constant. With 60 degrees and a 9:20 screen, 0.577 * (0.5625 / 0.45) = 0.722, so the result
    // is about 71.6 degrees.
    const float halfTan = std::tan(fieldOfView * 0.5f * math::Deg2Rad) * (designAspect / a);
    return 2.f * std::atan(halfTan) * math::Rad2Deg;
}

Matrix4 Camera::viewMatrix() const {
    // The engine looks down +Z; OpenGL looks down -Z: flip Z after the inverse transform.
    Matrix4 world = glm::translate(Matrix4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

ViewportProjection::ViewportProjection(const Camera& camera)
    : clipFromWorld_(camera.projectionMatrix() * camera.viewMatrix()),
      inverseRotation_(glm::inverse(camera.transform()->rotation())),
      position_(camera.transform()->position()) {}

Vector3 ViewportProjection::operator()(const Vector3& p) const {
    Vector4 clip = clipFromWorld_ * Vector4(p, 1);
    Vector3 local = inverseRotation_ * (p - position_);
    // A point in the camera's own plane has w near 0; the floor keeps the divide finite.
    float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    // z is the distance along the camera's forward axis, not clip depth, and is negative behind
    // the camera.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const { return ViewportProjection(*this)(p); }

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    Vector3 v = WorldToViewportPoint(p);
    float w = targetTexture ? targetTexture->width : screenWidth,
          h = targetTexture ? targetTexture->height : screenHeight;
    return {v.x * w, v.y * h, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Matrix4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Point at distance v.z along the ray through the viewport point.
    Vector4 nearP = inv * Vector4(v.x * 2 - 1, v.y * 2 - 1, -1, 1);
    Vector4 farP = inv * Vector4(v.x * 2 - 1, v.y * 2 - 1, 1, 1);
    Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
    Vector3 dir = math::Normalized(b - a);
    Vector3 fwd = transform()->forward();
    float along = glm::dot(dir, fwd);
    if (std::fabs(along) < 1e-6f) along = 1e-6f;
    // v.z is measured along forward, so the slanted ray must run further: at 60 degrees off axis
    // along is 0.5, and depth 10 needs 20 units.
    return transform()->position() + dir * (v.z / along);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    float w = targetTexture ? targetTexture->width : screenWidth,
          h = targetTexture ? targetTexture->height : screenHeight;
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

void Light::OnEnable() {
    auto& l = Lights();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}
void Light::OnDisable() { std::erase(Lights(), this); }
// The light that has been enabled longest is the sun; when it is disabled the next in the list
// takes over, and null means none is enabled.
Light* Light::sun() { return Lights().empty() ? nullptr : Lights().front(); }

std::shared_ptr<Material> RenderSettings::skybox;
bool RenderSettings::fog = true;
Color RenderSettings::fogColor{0.75f, 0.85f, 1.f, 1.f};
float RenderSettings::fogStartDistance = 60.f;
float RenderSettings::fogEndDistance = 260.f;
AmbientMode RenderSettings::ambientMode = AmbientMode::Trilight;
Color RenderSettings::ambientLight{0.45f, 0.45f, 0.5f, 1.f};
Color RenderSettings::ambientSkyColor{0.5f, 0.56f, 0.7f, 1.f};
Color RenderSettings::ambientEquatorColor{0.45f, 0.45f, 0.49f, 1.f};
Color RenderSettings::ambientGroundColor{0.35f, 0.32f, 0.31f, 1.f};
Color RenderSettings::subtractiveShadowColor{0.42f, 0.48f, 0.63f, 1.f};

// Repeats the initial values above, so a changed default must be changed in both places.
void RenderSettings::Reset() {
    skybox.reset();
    fog = true;
    fogColor = {0.75f, 0.85f, 1.f, 1.f};
    fogStartDistance = 60.f;
    fogEndDistance = 260.f;
    ambientMode = AmbientMode::Trilight;
    ambientLight = {0.45f, 0.45f, 0.5f, 1.f};
    ambientSkyColor = {0.5f, 0.56f, 0.7f, 1.f};
    ambientEquatorColor = {0.45f, 0.45f, 0.49f, 1.f};
    ambientGroundColor = {0.35f, 0.32f, 0.31f, 1.f};
    subtractiveShadowColor = {0.42f, 0.48f, 0.63f, 1.f};
}

}  // namespace engine
