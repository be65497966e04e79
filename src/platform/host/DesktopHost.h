#pragma once
// The desktop host (SDL2 is the Android host as well): the window and its OpenGL ES 3
// context, events turned into pointer, keys and application notifications, real frame
// timing, presenting and screenshots. With no display server it renders through SDL's
// offscreen driver. The headless game never creates one: nothing in the simulation needs it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/host/FramePacer.h"
#include "platform/host/Viewport.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct DesktopHostOptions {
    int width = 540, height = 960;  // window size in screen points (portrait)
    bool offscreen = false;         // force the offscreen driver (screenshots, tests, CI)
    bool vsync = true;              // without it (or below 60), frames are paced to Application::targetFrameRate
    bool paceFrames = true;         // false: no waiting at all (screenshots, captures, benchmarks)
    bool resizable = true;
    int msaaSamples = 4;     // multisampling of the window's framebuffer, when the GPU offers it
    bool desktopGL = false;  // desktop GL 3.3 core even where ES exists (exercises the fallback)
    std::string title = "Megastomp";
};

class DesktopHost {
public:
    using Options = DesktopHostOptions;
    DesktopHost() = default;
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window, the GL context and the renderer. False (logged) when any of them fails.
    bool Open(const Options& options = {});
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles the pending window events; false once the window was closed.
    bool PumpEvents();
    // Pumps events and runs one engine frame with the real time since the last one (or a
    // fixed `delta` in seconds). False when the game should end (window closed or
    // Application::Quit); the quit notification has then been sent, once.
    bool RunFrame();
    bool RunFrame(double delta);
    // Shows the frame; paces to the target frame rate when vsync is off.
    void Present();
    // Simulates a lost GL context, as a phone may lose it in the background: the context is
    // destroyed and a new one made on the same window, and every GPU resource is built again
    // (RenderPipeline::RebuildAfterContextLoss). F9 asks for it before the next frame. False
    // (logged) when no new context could be made; the window then draws nothing.
    bool LoseGlContext();
    // Writes the frame just drawn (call before Present) as a PNG of the game viewport.
    bool CaptureScreenshot(const std::string& path);

    // One SDL event (PumpEvents calls it); false once the window was closed.
    bool HandleEvent(const SDL_Event& event);
    // A point in window coordinates (origin top-left) in game pixels (origin bottom-left of
    // the viewport, which is the whole drawable), clamped into the viewport.
    Vector2 WindowToGame(float windowX, float windowY) const;

    const Viewport& viewport() const { return viewport_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool vsyncActive() const { return vsync_; }
    bool desktopGL() const { return desktopGL_; }
    const std::string& videoDriver() const { return driver_; }
    SDL_Window* window() const { return window_; }

    // Sees every event first (the debug console); returning true keeps it from the game.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    static void SetEventFilter(EventFilter filter);

private:
    bool CreateWindowAndContext(bool es, int samples);
    void HandleWindowEvent(std::uint8_t event);
    void HandlePointerEvent(const SDL_Event& event);
    void UpdateViewport();
    void NotifyQuitOnce();
    void ReleasePointer();
    double Seconds() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Options options_;
    Viewport viewport_;
    int drawableWidth_ = 0, drawableHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
    bool vsync_ = false, desktopGL_ = false, quit_ = false, quitNotified_ = false, minimized_ = false;
    bool mouseDown_ = false, contextLossRequested_ = false;
    std::int64_t finger_ = -1;  // the touch that is the primary pointer
    Vector2 lastPointer_{0};
    std::uint64_t lastCounter_ = 0;
    FramePacer pacer_;
    std::string driver_;
};

}  // namespace engine
