/*
 * Gathers what shaders need from one camera and the scene's light settings into a plain value,
 * then uploads it. For reads the camera, its transform, the sun and the render settings once;
 * Apply later sends those stored numbers, so every program given the same view gets the same light
 * and matrices. The frustum is cut from the combined matrix that is also uploaded, so culling and
 * drawing work from one matrix.
 */
#include "platform/render/RenderView.h"

#include "platform/core/Transform.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"

namespace engine::gl {
namespace {
Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The light used when a scene has none: a warm afternoon sun from behind the right shoulder.
constexpr Color kDefaultSunColor{1.f, 0.95f, 0.86f, 1.f};
constexpr float kDefaultSunIntensity = 0.75f;
Vector3 DefaultSunDirection() { return math::Normalized({0.55f, 0.75f, -0.35f}); }

// Skybox mode with no skybox set falls through to the three Trilight colours, so these two cases
// must stay next to each other in this order.
void Ambient(RenderView& v) {
    switch (RenderSettings::ambientMode) {
        case AmbientMode::Flat:
            v.ambientSky = v.ambientEquator = v.ambientGround = Rgb(RenderSettings::ambientLight);
            return;
        case AmbientMode::Skybox:
            if (auto& sky = RenderSettings::skybox) {
                // Light from a sky is softer than the sky itself.
                Vector3 top = Rgb(sky->GetColor("_SkyTint", sky->color()));
                Vector3 horizon = Rgb(sky->GetColor("_GroundColor", sky->color()));
                // Keeps 60% of the sky colour and adds 40% of mid grey: a channel of 1.0 becomes
                // 0.2 + 0.6 = 0.8 and a channel of 0 becomes 0.2, so a black sky still gives some
                // light.
                v.ambientSky = glm::mix(Vector3(0.5f), top, 0.6f);
                v.ambientEquator = glm::mix(Vector3(0.5f), horizon, 0.6f);
                v.ambientGround = v.ambientEquator * 0.7f;
                return;
            }
            [[fallthrough]];
        case AmbientMode::Trilight:
            v.ambientSky = Rgb(RenderSettings::ambientSkyColor);
            v.ambientEquator = Rgb(RenderSettings::ambientEquatorColor);
            v.ambientGround = Rgb(RenderSettings::ambientGroundColor);
            return;
    }
}
}  // namespace

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Rows of the matrix combined (Gribb and Hartmann); glm is column-major: row i = (m[0][i], m[1][i], ...).
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    // In order left, right, bottom, top, near, far. Clip space keeps -w <= x <= w, so the left
    // plane is w + x >= 0, and a point is inside where a plane gives zero or more.
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    for (auto& p : f.planes) {
        // Unit normals turn the plane result into a world-space distance, which IntersectsSphere
        // needs to compare it with a radius. A zero normal is left undivided.
        float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
    return f;
}

// Errs towards true: a box outside near a frustum corner passes when no single plane has it wholly
// behind.
bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes) {
        Vector3 n(p);
        float d = glm::dot(n, b.center) + p.w;
        // Half the box's size along the normal: normal (0.6, 0.8, 0) with extents (1, 2, 3) gives
        // 0.6 + 1.6 = 2.2, so the box is rejected once its centre is more than 2.2 behind the
        // plane.
        float r = glm::dot(glm::abs(n), b.extents);
        if (d + r < 0) return false;
    }
    return true;
}

bool Frustum::IntersectsSphere(const Vector3& c, float radius) const {
    for (const auto& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -radius) return false;
    return true;
}

RenderView RenderView::For(const Camera& camera, int width, int height) {
    RenderView v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProj = v.projection * v.view;
    v.invViewProj = glm::inverse(v.viewProj);
    const Transform* t = camera.transform();
    v.position = t->position();
    v.forward = t->forward();
    v.right = t->right();
    v.up = t->up();
    v.frustum = Frustum::FromMatrix(v.viewProj);
    v.cullingMask = camera.cullingMask;
    v.width = width;
    v.height = height;
    v.time = static_cast<float>(Time::time());
    Light* sun = Light::sun();
    if (sun && sun->isActiveAndEnabled()) {
        // Points towards the light, against the way it shines, as the default direction does.
        v.sunDir = -sun->transform()->forward();
        v.sunColor = Rgb(sun->color) * sun->intensity;
    } else {
        v.sunDir = DefaultSunDirection();
        v.sunColor = Rgb(kDefaultSunColor) * kDefaultSunIntensity;
    }
    Ambient(v);
    v.fogColor = Vector4(Rgb(RenderSettings::fogColor), RenderSettings::fog ? 1.f : 0.f);
    v.fogRange = {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};
    v.shadowColor = Rgb(RenderSettings::subtractiveShadowColor);
    return v;
}

// The glUniform calls write to whichever program is in use; `p` only supplies the locations.
void RenderView::Apply(const Program& p) const {
    auto v3 = [&](U u, const Vector3& x) { glUniform3f(p[u], x.x, x.y, x.z); };
    glUniformMatrix4fv(p[U::ViewProj], 1, GL_FALSE, &viewProj[0][0]);
    glUniformMatrix4fv(p[U::InvViewProj], 1, GL_FALSE, &invViewProj[0][0]);
    v3(U::CameraPos, position);
    glUniform1f(p[U::Time], time);
    v3(U::SunDir, sunDir);
    v3(U::SunColor, sunColor);
    v3(U::AmbientSky, ambientSky);
    v3(U::AmbientEquator, ambientEquator);
    v3(U::AmbientGround, ambientGround);
    glUniform4f(p[U::FogColor], fogColor.x, fogColor.y, fogColor.z, fogColor.w);
    glUniform2f(p[U::FogRange], fogRange.x, fogRange.y);
    v3(U::ShadowColor, shadowColor);
}

}  // namespace engine::gl
