#pragma once
// The OpenGL ES 3 renderer. Installed by the host once a GL context exists (ES 3.0, or desktop
// GL 3.3 core where ES is missing); without it (headless) nothing draws and nothing needs GL.
// Each frame, on the Render phase: cameras with a target texture first, then the screen
// cameras by depth (the first clears, later ones draw over it), each drawing the renderers of
// the layers in its culling mask; then the overlay over everything.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class RenderTexture;

class RenderPipeline {
public:
    // Needs a current GL context (multisampled when the host could get one). Registers the
    // frame hook. False when the GL version or the shaders fail.
    static bool Install();
    // Releases every GPU resource; call while the context is still current.
    static void Uninstall();
    static bool installed();
    static bool isDesktopGL();

    // The default framebuffer's size and the game's viewport inside it (letterbox bars
    // outside), in pixels with the origin bottom-left.
    static void SetScreen(int drawableWidth, int drawableHeight, int viewportX, int viewportY, int viewportWidth,
                          int viewportHeight);
    // Draws the frame now (the Render hook calls this).
    static void RenderFrame();
    // While paused the Render hook draws nothing (a screenshot many seconds ahead need not draw
    // every frame on the way; nothing the game simulates depends on drawing).
    static void SetPaused(bool paused);
    static bool paused();

    // Tools drawn after the game and its overlay each frame (the debug console), with the
    // default framebuffer bound and the drawable's size; one per owner.
    using OverlayDrawer = std::function<void(int drawableWidth, int drawableHeight)>;
    static void AddOverlayDrawer(const void* owner, OverlayDrawer draw);
    static void RemoveOverlayDrawer(const void* owner);
    // A lost GL context (a phone app sent to the background can lose it): every GPU resource
    // goes with it (shaders, buffers, textures, render targets and the tools' own) and is built
    // again in the new context from the copies kept in memory. The handlers release their GPU
    // objects while the old context is still current (their owners make them again on their
    // next use); then `replaceContext` makes the new context current and the renderer installs
    // itself again. False (logged) when the new context cannot be made or the renderer fails.
    static bool RebuildAfterContextLoss(const std::function<bool()>& replaceContext);
    using ContextLossHandler = std::function<void()>;
    static void AddContextLossHandler(const void* owner, ContextLossHandler release);
    static void RemoveContextLossHandler(const void* owner);
    // How many times the GPU resources were rebuilt since the start.
    static int contextRebuilds();

    // The game viewport in the default framebuffer (origin bottom-left).
    static void GetScreenViewport(int& x, int& y, int& width, int& height);

    // The game viewport of the frame just drawn (before it is presented): RGBA, top row first.
    static bool ReadScreenPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // What a camera rendered into `target`: RGBA, top row first. False before it was drawn.
    static bool ReadTargetPixels(const RenderTexture& target, std::vector<std::uint8_t>& rgba);

    // The ground height under a point, for blob shadows (physics or the level can answer).
    // Without an answer the ground is flat at `groundHeight`, or at the object's bottom when
    // the object is lower than that.
    static std::function<bool(const Vector3& point, float& groundY)> groundProbe;
    static float groundHeight;

    // Instancing on (the default): copies sharing a mesh and a material are one draw. Off, every
    // copy is its own draw (the baseline the benchmark compares against).
    static void SetInstancing(bool enabled);
    static bool instancing();

    // Frees the GPU copies of meshes and textures that are destroyed or have not been drawn
    // for a while (they upload again on their next use). Also runs on UnloadUnusedAssets.
    static void ReleaseUnusedResources();
    static std::size_t residentMeshes();
    static std::size_t residentTextures();

private:
    static std::vector<std::pair<const void*, OverlayDrawer>>& OverlayDrawers();
    static std::vector<std::pair<const void*, ContextLossHandler>>& ContextLossHandlers();
};

}  // namespace engine
