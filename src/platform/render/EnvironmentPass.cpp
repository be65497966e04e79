/*
 * Clears a camera's target, paints the sky and multiplies blob shadows onto what is already drawn.
 * Init must run before the other calls, with a GL context, and builds two programs plus the vertex
 * state they draw with. Clear comes before the meshes; DrawShadows comes after the opaque ones,
 * because it reads their depth and the stencil marks they leave.
 */
#include "platform/render/EnvironmentPass.h"

#include <cstddef>

#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderStats.h"

namespace engine::gl {
namespace {
// A sky material's gradient when it names only one end.
constexpr Color kDefaultSkyTop{0.33f, 0.62f, 0.98f, 1.f};
constexpr Color kDefaultHorizon{0.86f, 0.93f, 1.f, 1.f};

void ClearTo(const Color& c, GLbitfield extra) {
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | extra);
}
}  // namespace

bool EnvironmentPass::Init(bool es) {
    using namespace shaders;
    bool ok = sky_.Build("Sky", "", kSkyVertex, kSkyFragment, es);
    // Build stands before `&& ok` so that the shadow program is still built, and its errors
    // logged, when the sky failed.
    ok = shadow_.Build("BlobShadow", "", kShadowVertex, kShadowFragment, es) && ok;
    // The sky shader makes its corners from gl_VertexID, so this array object stays without
    // attributes; a core profile still needs one bound to draw.
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &shadowBuffer_);
    glBindVertexArray(shadowVao_);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute records the buffer bound at this moment, so each bind must precede its pointer
    // calls.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BlobShadow),
                          reinterpret_cast<void*>(offsetof(BlobShadow, centerStrength)));
    // A divisor of 1 advances the attribute once per shadow, while the four corners are reused for
    // each.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BlobShadow),
                          reinterpret_cast<void*>(offsetof(BlobShadow, radii)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return ok;
}

// Needs the GL context. Deleting name 0 is ignored by GL, so a repeated call does no harm.
void EnvironmentPass::Release() {
    sky_.Release();
    shadow_.Release();
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &shadowVao_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &shadowBuffer_);
    skyVao_ = shadowVao_ = cornerBuffer_ = shadowBuffer_ = 0;
}

void EnvironmentPass::Clear(const Camera& camera, const RenderView& view, bool clearColor) {
    // glClear obeys the depth and stencil write masks, so a mask left closed by an earlier pass
    // would keep old values in place.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearStencil(0);
    glDisable(GL_BLEND);
    if (!clearColor) {
        // Colour survives here, so this camera draws over the picture already in the target, with
        // fresh depth and stencil.
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    const auto& sky = RenderSettings::skybox;
    if (!camera.clearToSky || !sky) {
        ClearTo(camera.backgroundColor, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    if (!sky->HasColor("_SkyTint") && !sky->HasColor("_GroundColor")) {
        // A plain sky material paints the whole background in its colour (the empty sky).
        Color c = sky->GetColor("_Color", camera.backgroundColor);
        ClearTo({c.r, c.g, c.b, 1.f}, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    // Colour needs no clear because the sky triangle covers every pixel.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Color top = sky->GetColor("_SkyTint", kDefaultSkyTop);
    Color horizon = sky->GetColor("_GroundColor", kDefaultHorizon);
    // The triangle lies exactly on the far plane. Turning the test off lets it through whatever
    // the depth function is, and also stops it writing depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    view.Apply(sky_);
    glUniform3f(sky_[U::SkyTop], top.r, top.g, top.b);
    glUniform3f(sky_[U::SkyHorizon], horizon.r, horizon.g, horizon.b);
    // Below the horizon the colour is a slightly darker, bluer horizon: the default 0.86, 0.93, 1
    // becomes about 0.76, 0.82, 0.9.
    glUniform3f(sky_[U::SkyGround], horizon.r * 0.88f, horizon.g * 0.88f, horizon.b * 0.9f);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++RenderStats::current().drawCalls;
    ++RenderStats::current().triangles;
}

void EnvironmentPass::DrawShadows(const RenderView& view, const std::vector<BlobShadow>& shadows) {
    if (shadows.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    // Respecifying the whole buffer lets the driver supply new storage instead of waiting for
    // earlier draws. The array object refers to the buffer by name, so its pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows.size() * sizeof(BlobShadow)), shadows.data(),
                 GL_STREAM_DRAW);
    shadow_.Use();
    view.Apply(shadow_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shadows test depth but do not write it, so overlapping ones both darken the ground.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The result is source times destination: a shader output of 0.7 over ground of 0.5 leaves
    // 0.35.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the quads towards the viewer in depth, so those lying on the ground do not flicker
    // against it.
    glPolygonOffset(-1.f, -2.f);
    // Not on the casters themselves (the opaque pass marked them).
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xff);
    // The marks are only read here; writing stays off until the mask is restored below.
    glStencilMask(0);
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadows.size()));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    RenderStats& stats = RenderStats::current();
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(shadows.size()) * 2;
    stats.shadows += static_cast<int>(shadows.size());
}

}  // namespace engine::gl
