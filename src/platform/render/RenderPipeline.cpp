/*
 * Runs the frame: gathers cameras and instance batches, draws texture cameras, then screen
 * cameras, then the overlay and the tools' drawers. All passes, the GPU cache and the screen
 * layout live in one shared state, which Install fills and Uninstall empties. Install hooks
 * RenderFrame into the engine's Render phase, and context loss is handled by running the two
 * around a context swap. Everything that touches GL needs the context to be current.
 */
#include "platform/render/RenderPipeline.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/EnvironmentPass.h"
#include "platform/render/GpuCache.h"
#include "platform/render/MeshPass.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/RenderStats.h"

namespace engine {
namespace {
using namespace gl;

// Resident copies not drawn for this many frames go when unused assets are unloaded.
constexpr std::int64_t kIdleFramesBeforeRelease = 120;
// Copies of destroyed assets are swept this often even when nobody unloads.
constexpr std::int64_t kSweepIntervalFrames = 300;
// The screen when no camera draws it.
constexpr Color kNoCameraColor{0.12f, 0.14f, 0.2f, 1.f};

// Screen layout, pause flag, rebuild count and unusedHandlerAdded outlive Uninstall, so a
// reinstall continues with the same settings. The scratch lists are kept between frames to reuse
// their memory.
struct State {
    bool installed = false, desktop = false, unusedHandlerAdded = false, paused = false;
    int hook = 0, rebuilds = 0;
    int drawableWidth = 540, drawableHeight = 960;
    int vx = 0, vy = 0, vw = 540, vh = 960;
    GpuCache cache;
    MeshPass meshes;
    EnvironmentPass environment;
    ParticlePass particles;
    OverlayPass overlay;
    OverlayDrawList overlayList;
    std::vector<InstanceBatch> batches;
    std::vector<BlobShadow> shadows;
};

State& S() {
    static State s;
    return s;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Draws one camera into the framebuffer and viewport the caller has bound. Opaque meshes come
// first so that shadows, transparent meshes and particles can blend over them. Only the Prepare
// step is timed here; uploads and draw calls stay out of that figure.
void DrawCamera(State& s, const Camera& camera, int width, int height, bool clearColor) {
    auto start = std::chrono::steady_clock::now();
    RenderView view = RenderView::For(camera, width, height);
    s.shadows.clear();
    s.meshes.Prepare(view, s.batches, s.shadows);
    RenderStats::current().prepareMilliseconds += Milliseconds(start);
    s.meshes.Upload();
    s.environment.Clear(camera, view, clearColor);
    s.meshes.DrawOpaque(view, s.cache);
    s.environment.DrawShadows(view, s.shadows);
    s.meshes.DrawTransparent(view, s.cache);
    s.particles.Draw(view, s.cache);
    ++RenderStats::current().camerasDrawn;
}

void DrawScreenCameras(State& s, const std::vector<Camera*>& screens) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.drawableWidth, s.drawableHeight);
    // Clears obey the depth and stencil masks, so both must be open or the old contents would
    // remain.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);  // anything outside the game viewport (the host fills the drawable)
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(s.vx, s.vy, s.vw, s.vh);
    // A clear ignores the viewport and obeys only the scissor; without it a camera's clear would
    // paint over the bars.
    glEnable(GL_SCISSOR_TEST);  // keeps the cameras' clears inside the viewport
    glScissor(s.vx, s.vy, s.vw, s.vh);
    if (screens.empty()) {
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Only the first camera in depth order clears colour; the later ones keep the picture beneath
    // them.
    for (size_t i = 0; i < screens.size(); ++i) DrawCamera(s, *screens[i], s.vw, s.vh, i == 0);
    glDisable(GL_SCISSOR_TEST);
}

// GL returns the bottom row first, so rows are swapped end for end. With a height of 5, rows 0 and
// 4 and rows 1 and 3 swap, and row 2 stays.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}
}  // namespace

std::function<bool(const Vector3&, float&)> RenderPipeline::groundProbe;
float RenderPipeline::groundHeight = 0.f;

bool RenderPipeline::Install() {
    State& s = S();
    if (s.installed) return true;
    s.desktop = epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    // The version is ten times the major number plus the minor, so 33 means 3.3 and 30 means 3.0.
    if (version < (s.desktop ? 33 : 30)) {
        Debug::LogError("The renderer needs OpenGL ES 3.0 or OpenGL 3.3; this context offers " +
                        std::to_string(version));
        return false;
    }
    bool ok = s.meshes.Init(!s.desktop);
    // Each Init runs even after an earlier failure, so all passes have been through Init before
    // the shared cleanup below.
    ok = s.environment.Init(!s.desktop) && ok;
    ok = s.particles.Init(!s.desktop) && ok;
    ok = s.overlay.Init(!s.desktop) && ok;
    s.cache.Init();
    if (!ok) {
        // Uninstall returns at once unless this is set, so it is raised briefly to get the partly
        // built passes released. The hook is still 0 here and is skipped.
        s.installed = true;
        Uninstall();
        return false;
    }
    s.hook = Engine::Get().AddHook(
        FramePhase::Render, 0, [](float) { RenderFrame(); }, "RenderPipeline");
    // The handler is never removed, so this flag stops a reinstall from adding a second one; the
    // check inside makes it idle while nothing is installed.
    if (!s.unusedHandlerAdded) {
        s.unusedHandlerAdded = true;
        SceneManager::AddUnusedAssetsHandler([] {
            if (S().installed) ReleaseUnusedResources();
        });
    }
    s.installed = true;
    Debug::Log(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void RenderPipeline::Uninstall() {
    State& s = S();
    if (!s.installed) return;
    // The hook goes first, so no frame can be started on released resources.
    if (s.hook) Engine::Get().RemoveHook(s.hook);
    s.hook = 0;
    s.meshes.Release();
    s.environment.Release();
    s.particles.Release();
    s.overlay.Release();
    s.cache.ReleaseAll();
    s.overlayList.Clear();
    s.batches.clear();
    s.installed = false;
}

bool RenderPipeline::installed() { return S().installed; }
bool RenderPipeline::isDesktopGL() { return S().desktop; }

void RenderPipeline::SetScreen(int dw, int dh, int vx, int vy, int vw, int vh) {
    State& s = S();
    // Sizes are kept at 1 or more, so a window reporting 0 x 0 still gives a valid viewport and a
    // non-empty read-back.
    s.drawableWidth = std::max(1, dw);
    s.drawableHeight = std::max(1, dh);
    s.vx = vx;
    s.vy = vy;
    s.vw = std::max(1, vw);
    s.vh = std::max(1, vh);
}

void RenderPipeline::SetPaused(bool paused) { S().paused = paused; }
bool RenderPipeline::paused() { return S().paused; }

// One whole frame, in a fixed order: cache upkeep, cameras with a target texture, screen cameras,
// overlay, tools, then the statistics. While paused it returns before any of this, so
// RenderStats::last() keeps the figures of the last frame drawn.
void RenderPipeline::RenderFrame() {
    State& s = S();
    if (!s.installed || s.paused) return;
    const auto started = std::chrono::steady_clock::now();
    s.cache.BeginFrame();
    if (s.cache.frame() % kSweepIntervalFrames == 0) s.cache.ReleaseUnused(-1);
    s.batches.clear();
    // Collected once per frame and shared by all cameras; each camera's Prepare reads the same
    // list.
    InstancedGeometry::Collect(s.batches);
    std::vector<Camera*> targets, screens;
    for (Camera* c : Camera::allCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        (c->targetTexture ? targets : screens).push_back(c);
    }
    auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
    // Texture cameras are drawn before screen cameras whatever their depth, so the screen can show
    // this frame's textures. The stable sort keeps cameras of equal depth in their listed order.
    std::stable_sort(targets.begin(), targets.end(), byDepth);
    std::stable_sort(screens.begin(), screens.end(), byDepth);
    // The engine's meshes wind clockwise seen from their front.
    glFrontFace(GL_CW);
    // A scissor left on would clip the clears and draws of the render targets.
    glDisable(GL_SCISSOR_TEST);
    for (Camera* c : targets) {
        GpuTarget* t = s.cache.Target(*c->targetTexture);
        // A camera whose target is unavailable is skipped; the others still draw.
        if (!t) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glViewport(0, 0, t->width, t->height);
        DrawCamera(s, *c, t->width, t->height, true);
    }
    DrawScreenCameras(s, screens);
    Overlay::Build(s.overlayList);
    s.overlay.Draw(s.overlayList, s.vx, s.vy, s.vw, s.vh, s.cache);
    // Tools drawn over everything (the debug console), on the whole default framebuffer.
    if (!OverlayDrawers().empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, s.drawableWidth, s.drawableHeight);
        for (auto& [owner, draw] : OverlayDrawers()) draw(s.drawableWidth, s.drawableHeight);
        // Puts the game viewport back after the tools had the whole drawable.
        glViewport(s.vx, s.vy, s.vw, s.vh);
    }
    gl::CheckErrors("the frame");
    // Has to be set before EndFrame, which copies the current figures and resets them.
    RenderStats::current().submitMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    RenderStats::EndFrame();
}

std::vector<std::pair<const void*, RenderPipeline::OverlayDrawer>>& RenderPipeline::OverlayDrawers() {
    static std::vector<std::pair<const void*, OverlayDrawer>> drawers;
    return drawers;
}

void RenderPipeline::AddOverlayDrawer(const void* owner, OverlayDrawer draw) {
    // Removing first keeps one drawer per owner; adding again replaces the old one and moves it to
    // the end, so it draws last.
    RemoveOverlayDrawer(owner);
    OverlayDrawers().emplace_back(owner, std::move(draw));
}

void RenderPipeline::RemoveOverlayDrawer(const void* owner) {
    std::erase_if(OverlayDrawers(), [owner](const auto& d) { return d.first == owner; });
}

std::vector<std::pair<const void*, RenderPipeline::ContextLossHandler>>& RenderPipeline::ContextLossHandlers() {
    static std::vector<std::pair<const void*, ContextLossHandler>> handlers;
    return handlers;
}

void RenderPipeline::AddContextLossHandler(const void* owner, ContextLossHandler release) {
    // Replaces any earlier handler of the same owner, so none runs twice for one loss.
    RemoveContextLossHandler(owner);
    ContextLossHandlers().emplace_back(owner, std::move(release));
}

void RenderPipeline::RemoveContextLossHandler(const void* owner) {
    std::erase_if(ContextLossHandlers(), [owner](const auto& h) { return h.first == owner; });
}

int RenderPipeline::contextRebuilds() { return S().rebuilds; }

// The order matters: tools release their objects, then the renderer does, and only then is the
// context replaced, because GL names mean nothing in another context. On failure the renderer
// stays uninstalled.
bool RenderPipeline::RebuildAfterContextLoss(const std::function<bool()>& replaceContext) {
    State& s = S();
    if (!s.installed) return false;
    // Counted now for the log message, before Uninstall releases the cache.
    const size_t meshes = s.cache.meshCount(), textures = s.cache.textureCount(), targets = s.cache.targetCount();
    // Copies, so a handler may remove itself.
    auto handlers = ContextLossHandlers();
    for (auto& [owner, release] : handlers) release();
    Uninstall();
    if (!replaceContext()) {
        Debug::LogError("The GL context was lost and no new one could be made");
        return false;
    }
    if (!Install()) return false;
    // Counts only rebuilds that completed.
    ++s.rebuilds;
    Debug::Log("GL context lost: rebuilding the GPU resources (" + std::to_string(meshes) + " meshes, " +
               std::to_string(textures) + " textures, " + std::to_string(targets) +
               " render targets upload again on their next use)");
    return true;
}

void RenderPipeline::GetScreenViewport(int& x, int& y, int& width, int& height) {
    x = S().vx, y = S().vy, width = S().vw, height = S().vh;
}

// Reads the viewport without the bars around it and resizes rgba to fit: 540 x 960 takes 540 * 960
// * 4 = 2,073,600 bytes. Returns false, with the outputs untouched, when nothing is installed.
bool RenderPipeline::ReadScreenPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    State& s = S();
    if (!s.installed) return false;
    width = s.vw;
    height = s.vh;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(s.vx, s.vy, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    FlipRows(rgba, width, height);
    return glGetError() == GL_NO_ERROR;
}

bool RenderPipeline::ReadTargetPixels(const RenderTexture& target, std::vector<std::uint8_t>& rgba) {
    State& s = S();
    if (!s.installed) return false;
    const GpuTarget* t = s.cache.FindTarget(target.GetInstanceID());
    // Without a GPU copy of the target there is nothing to read, and rgba is left as it was.
    if (!t) return false;
    rgba.assign(static_cast<size_t>(t->width) * t->height * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Back to the default framebuffer, so later reads do not come from this target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    FlipRows(rgba, t->width, t->height);
    return glGetError() == GL_NO_ERROR;
}

void RenderPipeline::ReleaseUnusedResources() {
    if (S().installed) S().cache.ReleaseUnused(kIdleFramesBeforeRelease);
}
void RenderPipeline::SetInstancing(bool enabled) { S().meshes.SetInstancing(enabled); }
bool RenderPipeline::instancing() { return S().meshes.instancing(); }
std::size_t RenderPipeline::residentMeshes() { return S().cache.meshCount(); }
std::size_t RenderPipeline::residentTextures() { return S().cache.textureCount(); }

}  // namespace engine
