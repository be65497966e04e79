// The host in an offscreen window wider than 9:16 (the game fills it, no bars): pointer and key
// mapping, window notifications, quitting, the frame and screenshots.
#include <epoxy/gl.h>
#include <SDL.h>
#include <stb_image.h>

#include <gtest/gtest.h>

#include "platform/host/DesktopHost.h"
#include "platform/render/GlDriverLeaks.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/GamePause.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {
using namespace engine;

constexpr int kWindowW = 200, kWindowH = 160;  // the game fills all of it

// Opens a fresh offscreen host for each test and feeds it hand-made SDL events through Feed, which
// calls the handler directly instead of going through SDL's queue. Effects are then read back from
// the static Input, Application, GamePause and Camera state.
class DesktopHostTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        DesktopHost::Options o;
        o.width = kWindowW;
        o.height = kWindowH;
        o.offscreen = true;
        o.vsync = false;
        // A skip in SetUp leaves out the test body, but gtest still calls TearDown, which then
        // runs without the quit listener having been added.
        if (!host_.Open(o)) GTEST_SKIP() << "no OpenGL ES 3 or OpenGL 3.3 context can be made here";
        render_testing::KeepGlDriverLoaded();
        Application::quitting().Add(this, &DesktopHostTest::OnQuit);
    }
    // Focus, pause and quit are static application state that outlives the fixture. They are put
    // back here so that a test which ended unfocused, paused or quitting does not pass that on to
    // the next one. The listener is removed first, because it points at this fixture object.
    void TearDown() override {
        Application::quitting().Remove(this, &DesktopHostTest::OnQuit);
        host_.Close();
        Application::NotifyFocus(true);
        Application::NotifyPause(false);
        Application::ResetQuit();
        EngineFixture::TearDown();
    }
    void Feed(const SDL_Event& e) { host_.HandleEvent(e); }
    // SDL_Event is a union, so the coordinates are written through the member that belongs to the
    // event type. The value of which tells a real mouse (0 here) from the copies SDL makes of
    // touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from its top left, not as pixels: 0.5,
    // 0.25 in this window is pixel 100, 40.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // A non-zero repeat marks a key-down that comes from the key being held, not from a new press.
    static SDL_Event Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    void OnQuit() { ++quits_; }
    DesktopHost host_;
    int quits_ = 0;
};

TEST_F(DesktopHostTest, TheGameFillsTheWholeWindowWithoutBars) {
    EXPECT_EQ(host_.viewport(), (Viewport{0, 0, kWindowW, kWindowH}));
    EXPECT_EQ(Camera::screenWidth, 200);
    EXPECT_EQ(Camera::screenHeight, 160);
}

TEST_F(DesktopHostTest, MouseBecomesThePointerInGamePixelsFromTheBottomLeft) {
    // SDL counts y down from the top and the game counts it up from the bottom, so window y 40
    // becomes 160 - 40 = 120, while x stays as it is.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    Input::Poll(0);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 120));
    Feed(Mouse(SDL_MOUSEMOTION, 250, 150));  // dragged out of the window: clamped to the game's edge
    Input::Poll(0);
    // x 250 is limited to the full width of 200, not to the last column 199; y is 160 - 150 = 10.
    EXPECT_EQ(Input::mousePosition(), Vector2(200, 10));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 60, 150));
    Input::Poll(0);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::mousePosition(), Vector2(60, 10));
}

TEST_F(DesktopHostTest, FirstFingerSteersAndSdlMouseCopiesOfTouchesAreSkipped) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // This event carries the touch mouse id, so it must not count as a second press beside the
    // finger.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger changes nothing
    Input::Poll(0);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 120));
    Feed(Finger(SDL_FINGERMOTION, 8, 0.3f, 0.3f));
    Feed(Finger(SDL_FINGERMOTION, 7, 0.45f, 0.5f));
    Input::Poll(0);
    // Finger 7 is at 0.45 * 200 = 90 and 160 - 0.5 * 160 = 80. Had finger 8 been followed, the
    // pointer would be at 60, 112.
    EXPECT_EQ(Input::mousePosition(), Vector2(90, 80));
    Feed(Finger(SDL_FINGERUP, 8, 0.3f, 0.3f));
    Input::Poll(0);
    EXPECT_TRUE(Input::GetMouseButton()) << "the other finger lifting does not end the drag";
    Feed(Finger(SDL_FINGERUP, 7, 0.45f, 0.5f));
    Input::Poll(0);
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(DesktopHostTest, BackKeysBecomeEscapeAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Two of the cases share KeyCode::Escape, so each round has to leave its key up; otherwise the
    // next one would see no new press.
    for (Case c : {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_AC_BACK, KeyCode::Escape},
                   Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_F12, KeyCode::F12}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        Feed(Key(SDL_KEYDOWN, c.sdl));
        Input::Poll(0);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        // The release and the repeat arrive before the same poll: the release must still be
        // reported, and the repeat must not press the key again.
        Feed(Key(SDL_KEYUP, c.sdl));
        Feed(Key(SDL_KEYDOWN, c.sdl, 1));
        Input::Poll(0);
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key)) << "a repeat is not a new press";
    }
}

// Losing focus or being minimised pauses the game (and its sound) at once; coming back waits for
// a tap, and that tap only resumes: it does not reach the game as a press.
TEST_F(DesktopHostTest, FocusLossPausesTheGameUntilATapAfterItComesBack) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    // No button-up is fed after this, so the end of the press has to come from the focus loss
    // itself.
    Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Input::Poll(0);
    Input::Poll(0);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_FALSE(Input::GetMouseButton()) << "a press that loses the window ends";
    EXPECT_TRUE(GamePause::IsHeld(PauseReason::FocusLoss));
    Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(Application::isPaused());
    // Minimising a window that has already lost focus must not add a second hold, or one tap would
    // not be enough to resume.
    EXPECT_EQ(GamePause::HoldCount(PauseReason::FocusLoss), 1);
    Feed(Window(SDL_WINDOWEVENT_RESTORED));
    Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(Application::isFocused());
    EXPECT_TRUE(GamePause::IsPaused()) << "back in front, the game waits for a tap";

    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    Input::Poll(0);
    EXPECT_FALSE(Input::GetMouseButton()) << "the tap to continue is not the game's";
    // The pause is checked only after the whole tap, so the test does not settle whether the press
    // or the release ends it.
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 40));
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FALSE(Application::isPaused());
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    Input::Poll(0);
    EXPECT_TRUE(Input::GetMouseButton()) << "the next press is";
}

// F9 simulates a lost GL context: before the next frame a new context replaces the old one and
// the renderer is built again in it; that frame draws as before.
TEST_F(DesktopHostTest, F9LosesTheGlContextAndTheNextFrameRebuildsIt) {
    RenderSettings::skybox = std::make_shared<Material>();
    RenderSettings::skybox->SetColorMain({0, 0.5f, 1});
    GameObject::Create("Camera")->AddComponent<Camera>();
    // The count is compared with its value at the start, so rebuilds made by earlier tests do not
    // matter.
    const int rebuilds = RenderPipeline::contextRebuilds();
    Feed(Key(SDL_KEYDOWN, SDLK_F9));
    Feed(Key(SDL_KEYUP, SDLK_F9));
    EXPECT_EQ(RenderPipeline::contextRebuilds(), rebuilds) << "not in the middle of the events";
    ASSERT_TRUE(host_.RunFrame(1.0 / 60));
    EXPECT_EQ(RenderPipeline::contextRebuilds(), rebuilds + 1);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_TRUE(RenderPipeline::installed());
    std::vector<std::uint8_t> pixel(4);
    // Reads the middle of the 200 x 160 window. The sky's blue is 1, which is stored as 255.
    glReadPixels(100, 80, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel[2], 255) << "the sky is drawn in the new context";
    ASSERT_TRUE(host_.RunFrame(1.0 / 60));
    EXPECT_EQ(RenderPipeline::contextRebuilds(), rebuilds + 1) << "once per press";
    // The skybox is static, so it is dropped here, before TearDown closes the host.
    RenderSettings::Reset();
}

TEST_F(DesktopHostTest, ClosingTheWindowNotifiesQuitOnceAndEndsTheLoop) {
    EXPECT_TRUE(host_.RunFrame(1.0 / 60));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // This goes through SDL's own queue, so RunFrame has to fetch it. The second call below checks
    // that a finished loop stays finished without notifying again.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(host_.RunFrame(1.0 / 60));
    EXPECT_FALSE(host_.RunFrame(1.0 / 60));
    EXPECT_EQ(quits_, 1);
}

TEST_F(DesktopHostTest, ApplicationQuitEndsTheLoopAfterTheFrame) {
    Application::Quit();
    EXPECT_FALSE(host_.RunFrame(1.0 / 60));
    EXPECT_EQ(quits_, 1);
}

TEST_F(DesktopHostTest, FrameFillsTheWholeWindowAndTheScreenshotIsAllOfIt) {
    RenderSettings::skybox = std::make_shared<Material>();
    RenderSettings::skybox->SetColorMain({1, 0.5f, 0});
    GameObject::Create("Camera")->AddComponent<Camera>();
    ASSERT_TRUE(host_.RunFrame(1.0 / 60));
    std::vector<std::uint8_t> all(static_cast<size_t>(host_.drawableWidth()) * host_.drawableHeight() * 4);
    glReadPixels(0, 0, host_.drawableWidth(), host_.drawableHeight(), GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    // Four bytes make a pixel, and OpenGL returns the bottom row first, so y counts upwards here.
    auto red = [&](int x, int y) { return all[(static_cast<size_t>(y) * host_.drawableWidth() + x) * 4]; };
    // A 9:16 picture 160 high would be 90 wide and cover columns 55 to 144, so both edge columns
    // would show bars if the game were fitted to that shape.
    EXPECT_EQ(red(0, 80), 255) << "left edge";
    EXPECT_EQ(red(100, 80), 255) << "middle";
    EXPECT_EQ(red(199, 80), 255) << "right edge";

    testing_support::TempDir dir;
    ASSERT_TRUE(host_.CaptureScreenshot(dir.File("frame.png")));
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the file holds; n receives the file's own
    // count.
    unsigned char* png = stbi_load(dir.File("frame.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWindowW);
    EXPECT_EQ(h, kWindowH);
    EXPECT_EQ(png[0], 255);
    // The sky's green of 0.5 is 127.5 on the byte scale and is expected rounded up.
    EXPECT_EQ(png[1], 128);
    EXPECT_EQ(png[2], 0);
    stbi_image_free(png);
    RenderSettings::Reset();
}

TEST_F(DesktopHostTest, ResizingTheWindowRefitsTheViewport) {
    // 90 x 300 is narrower than 9:16, so the viewport must fill a tall window as well as a wide
    // one. The host learns of the new size only when its events are pumped.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 90, 300);
    host_.PumpEvents();
    EXPECT_EQ(host_.viewport(), (Viewport{0, 0, 90, 300}));
    EXPECT_EQ(Camera::screenHeight, 300);
}

}  // namespace
