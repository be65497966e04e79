/*
 * Owns the SDL window and its GL context and drives the engine from them. Open creates both and
 * installs the render pipeline; each RunFrame then drains SDL's events, runs one engine frame and
 * returns false once the program should quit, while Present paces and swaps. Events pass an
 * optional filter and go on to Input, Application and FocusPause. A non-null window_ means the
 * host is open, and several methods do nothing without it. UpdateViewport keeps the sizes that
 * pointer conversion depends on, so it must run after each change of size.
 */
#include "platform/host/DesktopHost.h"

// epoxy first: SDL's headers must not bring their own GL declarations before it.
#include <epoxy/gl.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/Engine.h"
#include "platform/loop/FocusPause.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"

namespace engine {
namespace {
// The Android back key shares Escape with the keyboard. Keys not listed give None, which
// HandleEvent does not pass to Input.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_w: return KeyCode::W;
        default: return KeyCode::None;
    }
}

// One filter serves every host in the process, and it can be set before any host is opened.
DesktopHost::EventFilter& Filter() {
    static DesktopHost::EventFilter filter;
    return filter;
}

// Setting SDL_VIDEODRIVER counts as having a display, so a driver chosen through the environment
// does not trigger the offscreen hint.
bool NoDisplayServer() {
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER");
}
}  // namespace

DesktopHost::~DesktopHost() { Close(); }

// On an open host this returns true and ignores the new options. After a failure the host is
// closed again and Open may be retried.
bool DesktopHost::Open(const Options& options) {
    if (window_) return true;
    options_ = options;
    // SDL picks its video driver during initialisation, so the hint has to be set before that.
    if (options.offscreen || NoDisplayServer()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The Android back button arrives as a key instead of ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("No video: ") + SDL_GetError());
        return false;
    }
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // OpenGL ES 3.0 first (what the phone has); desktop GL 3.3 core only where ES is missing.
    // The window's framebuffer is multisampled where possible (a phone's tiler resolves it
    // for free); without samples it draws aliased rather than not at all.
    bool made = false;
    // With 4 samples the attempts run ES with 4, desktop GL with 4, ES with 0, desktop GL with 0;
    // desktopGL leaves out the ES ones. If no samples were asked for, the break stops the same
    // attempts from running twice.
    for (int samples : {options.msaaSamples, 0}) {
        made = (!options.desktopGL && CreateWindowAndContext(true, samples)) || CreateWindowAndContext(false, samples);
        if (made || samples <= 0) break;
    }
    if (!made) {
        Debug::LogError(std::string("No OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    desktopGL_ = epoxy_is_desktop_gl();
    // vsync_ records whether the driver accepted the interval, not just what was asked, because
    // Present relies on it to decide whether to sleep.
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    UpdateViewport();
    if (!RenderPipeline::Install()) {
        // Window and context exist by now, so the full Close is needed here rather than only
        // shutting down the subsystem.
        Close();
        return false;
    }
    // A host can be opened again after Close, so quit and pointer state from the last session is
    // cleared. Restarting the counter keeps setup time out of the first measured delta.
    quit_ = quitNotified_ = minimized_ = mouseDown_ = false;
    finger_ = -1;
    lastCounter_ = SDL_GetPerformanceCounter();
    pacer_.Reset();
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    Debug::Log("Window " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) + " on the '" +
               driver_ + "' video driver, " + std::to_string(samples) + " samples, vsync " + (vsync_ ? "on" : "off"));
    return true;
}

bool DesktopHost::CreateWindowAndContext(bool es, int samples) {
    // SDL reads these attributes when it creates the window and context, so they must all be set
    // first. The reset drops what an earlier attempt left behind.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // keeps blob shadows off their casters
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options_.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height), flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        if (context_) SDL_GL_DeleteContext(context_);
        // The window goes too, because its pixel format was chosen for this attempt. Nulling both
        // pointers lets the next attempt start afresh and keeps window_ usable as the open flag.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        context_ = nullptr;
        return false;
    }
    return true;
}

void DesktopHost::Close() {
    if (!window_) return;
    // The pipeline is removed while its context is current, and the context is deleted before its
    // window. The single subsystem quit matches the single init in Open.
    SDL_GL_MakeCurrent(window_, context_);
    RenderPipeline::Uninstall();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    context_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopHost::UpdateViewport() {
    // On a high-DPI display the drawable is counted in pixels and the window in smaller logical
    // units; WindowToGame needs both to convert between them.
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    // The game fills the drawable: the 3D view widens to any shape and the UI anchors to its edges.
    viewport_ = Viewport{0, 0, std::max(drawableWidth_, 1), std::max(drawableHeight_, 1)};
    Camera::screenWidth = viewport_.width;
    Camera::screenHeight = viewport_.height;
    RenderPipeline::SetScreen(drawableWidth_, drawableHeight_, viewport_.x, viewport_.y, viewport_.width,
                              viewport_.height);
}

// Scales window units to pixels and flips y, since SDL counts down from the top and the game up
// from the bottom. With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100).
// The clamp holds a drag that leaves the window at its edge.
Vector2 DesktopHost::WindowToGame(float wx, float wy) const {
    float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.f;
    float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.f;
    float px = wx * sx - static_cast<float>(viewport_.x);
    float py = (static_cast<float>(drawableHeight_) - wy * sy) - static_cast<float>(viewport_.y);
    return {std::clamp(px, 0.f, static_cast<float>(viewport_.width)),
            std::clamp(py, 0.f, static_cast<float>(viewport_.height))};
}

// May run twice in a row, as when losing focus is followed by minimising: the second call finds no
// press and sends nothing.
void DesktopHost::ReleasePointer() {
    // A press that loses its window (focus taken, app backgrounded) ends where it was.
    if (mouseDown_ || finger_ != -1) Input::FeedPointerUp(lastPointer_);
    mouseDown_ = false;
    finger_ = -1;
}

void DesktopHost::HandleWindowEvent(std::uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateViewport(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::NotifyFocus(true);
            FocusPause::Regained();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The press ends before the game hears about the lost focus, so no pointer is still
            // held when it does.
            ReleasePointer();
            Application::NotifyFocus(false);
            FocusPause::Lost();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            ReleasePointer();
            FocusPause::Lost();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // These events also arrive for windows that were never minimised, so Regained is
            // called only to match an earlier minimise.
            if (minimized_) FocusPause::Regained();
            minimized_ = false;
            break;
        default: break;
    }
}

// Mouse and touch become the one primary pointer. Touch arrives as finger events; SDL's
// mouse copies of touches are skipped, and while one finger steers the others are ignored.
void DesktopHost::HandlePointerEvent(const SDL_Event& e) {
    // Each position passed on is also stored, which gives ReleasePointer a place to end an
    // interrupted press.
    auto at = [&](float wx, float wy) { return lastPointer_ = WindowToGame(wx, wy); };
    // SDL reports finger positions as fractions of the window, from 0 to 1, so they are scaled to
    // window units first.
    auto fingerAt = [&] { return at(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ != -1) return;
            if (FocusPause::TakeTap()) return;  // tap to continue: the press (and its release) is not the game's
            mouseDown_ = true;
            Input::FeedPointerDown(at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            // mouseDown_ is false when the press was taken by FocusPause or already ended by
            // ReleasePointer, so the game gets no second or unmatched release.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
            mouseDown_ = false;
            Input::FeedPointerUp(at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ != -1) return;
            // Movement is passed on with no button held as well, so the game can follow a hovering
            // mouse.
            Input::FeedPointerMove(at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
            // A held mouse button blocks touch just as an active finger blocks the mouse; the two
            // can't press at once.
            if (finger_ != -1 || mouseDown_) return;
            if (FocusPause::TakeTap()) return;
            finger_ = e.tfinger.fingerId;
            Input::FeedPointerDown(fingerAt());
            return;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_) Input::FeedPointerMove(fingerAt());
            return;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId != finger_) return;
            finger_ = -1;
            Input::FeedPointerUp(fingerAt());
            return;
        default: return;
    }
}

void DesktopHost::SetEventFilter(EventFilter filter) { Filter() = std::move(filter); }

bool DesktopHost::HandleEvent(const SDL_Event& e) {
    // A filter that returns true consumes the event. SDL_QUIT and window events bypass it, so it
    // cannot keep the host from noticing a close request or a resize.
    if (Filter() && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT && Filter()(e)) return !quit_;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleasePointer();
            FocusPause::Lost();
            break;
        case SDL_APP_DIDENTERFOREGROUND: FocusPause::Regained(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(e.window.event); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandlePointerEvent(e); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key reaches Input as one press and one release.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F9) {
                // Only a flag is set here; RunFrame replaces the context between event handling
                // and the frame. The key's release leaves a pending request in place.
                contextLossRequested_ = contextLossRequested_ || e.type == SDL_KEYDOWN;
                break;
            }
            if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        default: break;
    }
    return !quit_;
}

bool DesktopHost::PumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !quit_;
}

// RunFrame can reach this on either of its exits, and again if it is called after quitting. The
// flag limits it to one notification per Open.
void DesktopHost::NotifyQuitOnce() {
    if (quitNotified_) return;
    quitNotified_ = true;
    Application::NotifyQuit();
}

// Measures from the start of the previous call. The overload taking a delta leaves lastCounter_
// alone, so after frames stepped that way the next measured delta covers them too.
bool DesktopHost::RunFrame() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    double delta = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return RunFrame(delta);
}

bool DesktopHost::RunFrame(double delta) {
    // A quit found among the events skips the engine frame altogether, whereas a quit requested by
    // the game is noticed only after its frame has run.
    if (!PumpEvents()) {
        NotifyQuitOnce();
        return false;
    }
    if (contextLossRequested_) {
        contextLossRequested_ = false;
        LoseGlContext();
    }
    Engine::Get().Frame(delta);
    if (Application::quitRequested()) {
        NotifyQuitOnce();
        return false;
    }
    return true;
}

// Replaces the context while keeping the window; the pipeline runs the callback as part of its
// rebuild, and false from it reports that no usable context was made.
bool DesktopHost::LoseGlContext() {
    if (!window_) return false;
    return RenderPipeline::RebuildAfterContextLoss([this] {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
            Debug::LogError(std::string("No new GL context: ") + SDL_GetError());
            return false;
        }
        // The swap interval belongs to the context, so the new one needs it set again.
        if (vsync_)
            SDL_GL_SetSwapInterval(1);
        else
            SDL_GL_SetSwapInterval(0);
        return true;
    });
}

// The counter's starting point is arbitrary, so only differences between two results mean
// anything.
double DesktopHost::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void DesktopHost::Present() {
    if (!window_) return;
    // Without vsync, while minimised (when vsync may not wait) and below the display's rate (the
    // battery saver's 30 a second) frames are paced by sleeping; the swap then waits for vsync.
    if (options_.paceFrames && FramePacer::NeedsPacing(Application::targetFrameRate, vsync_ && !minimized_)) {
        const double wait = pacer_.WaitBeforePresent(Seconds(), Application::targetFrameRate);
        // A late frame gives no positive wait and is swapped at once.
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    SDL_GL_SwapWindow(window_);
}

bool DesktopHost::CaptureScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!RenderPipeline::ReadScreenPixels(rgba, w, h)) {
        Debug::LogError("Screenshot failed: the frame could not be read back");
        return false;
    }
    // Sets every fourth byte, the alpha at 3, 7, 11 and so on, to opaque; whatever alpha blending
    // left in the frame would otherwise show as transparency in the PNG.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Debug::LogError("Screenshot failed: cannot write " + path);
        return false;
    }
    Debug::Log("Screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace engine
