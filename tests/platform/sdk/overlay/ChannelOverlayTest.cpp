/*
 * Drives the on-screen side of the simulated channel: ads and the exit dialog are opened through
 * the managers, and after a frame the overlay's objects are checked for visibility, text and
 * position. Taps go in as real pointer input at an object's centre, so a press passes through the
 * UI to the bridge and back as an answer or a quit request. Frames must be stepped between these
 * stages.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ADManager.h"
#include "platform/sdk/PayManager.h"
#include "platform/sdk/overlay/ChannelOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "../SdkFixture.h"

using namespace engine;

namespace {
class Overlay : public sdk_test::SdkFixture {
protected:
    // The base SetUp goes first, because it installs the bridge whose state the overlay shows. The
    // closing Step gives the overlay one frame before a test looks at it.
    void SetUp() override {
        SdkFixture::SetUp();
        Input::InstallFrameHook();
        overlay = ChannelOverlay::Install();
        Step();
    }
    // Press and release are fed on separate frames at the same point, so the input system sees
    // both as a full click.
    void Tap(GameObject* target) {
        Vector2 at = RectTransformOf(target->transform())->screenRect().center();
        Input::FeedPointerDown(at);
        Step();
        Input::FeedPointerUp(at);
        Step();
    }
    ChannelOverlay* overlay = nullptr;
    sdk_test::Answers answers;
};
}  // namespace

TEST_F(Overlay, AVideoCoversTheScreenAndThePlayerCanCloseItOnceTheButtonShows) {
    EXPECT_FALSE(overlay->fullScreenPanel()->activeSelf());
    ADManager::Instance()->OpenAd("level_win_mfzs", answers.Recorder());
    Step();
    EXPECT_TRUE(overlay->fullScreenPanel()->activeSelf());
    EXPECT_EQ(overlay->countdownText()->text, "15 秒");
    EXPECT_FALSE(overlay->closeButton()->gameObject()->activeSelf());
    // The close button is still hidden, so a tap in the middle of the panel must neither close the
    // video nor produce an answer.
    Tap(overlay->fullScreenPanel());
    EXPECT_TRUE(answers.got.empty()) << "a tap on the video itself does nothing";
    Run(3.1);
    ASSERT_TRUE(overlay->closeButton()->gameObject()->activeSelf());
    // About 3.15 s have passed with the frames stepped above, which leaves about 11.85 s, shown as
    // 12.
    EXPECT_EQ(overlay->countdownText()->text, "12 秒");
    Tap(overlay->closeButton()->gameObject());
    Step();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_FALSE(answers.got[0].second) << "closed before the end";
    EXPECT_FALSE(overlay->fullScreenPanel()->activeSelf());
}

TEST_F(Overlay, AreaAdsAndTheBannerAppearWhereTheChannelPutsThem) {
    ADManager::Instance()->OpenAd("banner");
    ADManager::Instance()->OpenNativeAd({10, 20, 300, 200}, "load_msg");
    Step();
    EXPECT_TRUE(overlay->bannerStrip()->activeSelf());
    Rect banner = RectTransformOf(overlay->bannerStrip()->transform())->screenRect();
    EXPECT_NEAR(banner.y, 0, 0.5);
    EXPECT_NEAR(banner.width, Camera::screenWidth, 0.5);
    EXPECT_NEAR(banner.height, Camera::screenWidth * ChannelOverlay::kBannerHeightPerWidth, 0.5);
    GameObject* native = overlay->AreaAdObject("load_msg");
    ASSERT_NE(native, nullptr);
    Rect r = RectTransformOf(native->transform())->screenRect();
    EXPECT_NEAR(r.x, 10, 0.5);
    // Area ads are given from the top of the screen, but screen rects count y from the bottom. On
    // a screen 1000 px high, y 20 and height 200 give a rect from 780 to 980.
    EXPECT_NEAR(r.yMax(), Camera::screenHeight - 20, 0.5) << "20 px below the top";
    EXPECT_NEAR(r.width, 300, 0.5);
    EXPECT_NEAR(r.height, 200, 0.5);
    ADManager::Instance()->CloseAd("load_msg");
    ADManager::Instance()->CloseAd("banner");
    Step();
    // An area ad's object can no longer be found after the close, while the banner strip remains
    // and is only switched off.
    EXPECT_EQ(overlay->AreaAdObject("load_msg"), nullptr);
    EXPECT_FALSE(overlay->bannerStrip()->activeSelf());
}

TEST_F(Overlay, TheExitDialogsQuitButtonEndsTheGame) {
    PayManager::Instance()->OpenExitGame();
    Step();
    ASSERT_TRUE(overlay->exitDialog()->activeSelf());
    // Looked up by path, so renaming Box or QuitButton in the overlay breaks this test.
    GameObject* quit = overlay->exitDialog()->transform()->Find("Box/QuitButton")->gameObject();
    Tap(quit);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(overlay->exitDialog()->activeSelf());
    Application::ResetQuit();
}
