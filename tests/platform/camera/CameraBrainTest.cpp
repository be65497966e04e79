/*
 * Checks which virtual camera the brain picks and how the real camera moves from one shot to the
 * next. Each test places shots, steps the frames and reads the result from the real camera's
 * transform, since the brain applies a change only when a frame runs. Creating a shot also
 * activates it, so the order of creation decides which one is live at equal priority. Frame counts
 * rely on the default blend taking 30 steps.
 */
#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class CameraBrainTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* g = GameObject::Create("Main Camera");
        camera = g->AddComponent<Camera>();
        brain = g->AddComponent<CameraBrain>();
    }
    VirtualCamera* MakeShot(const char* name, const Vector3& at, float fov = 60.f) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* v = g->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        return v;
    }
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TheCameraActivatedLastIsLiveAndDisablingItFallsBack) {
    // With cuts, a single step is enough to show the chosen shot exactly, with no blend in
    // between.
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    VirtualCamera* run = MakeShot("Run", {0, 5, -10});
    VirtualCamera* fight = MakeShot("Fight", {20, 5, 0});
    VirtualCamera* win = MakeShot("Win", {0, 2, 40});
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), win);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 2, 40));

    // Re-activating an older camera makes it the newest.
    run->gameObject()->SetActive(false);
    run->gameObject()->SetActive(true);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), run);

    // Switching the live camera off hands over to the newest one still on.
    run->gameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), win);
    // Disabling only the component must count the same as switching off the whole object. Run and
    // Win are now both out, which leaves Fight.
    win->SetEnabled(false);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), fight);
    EXPECT_EQ(camera->transform()->position(), Vector3(20, 5, 0));

    // A higher priority beats a newer activation.
    fight->priority = 20;
    // Win becomes the newest activation again and would be chosen if the priorities were equal.
    win->SetEnabled(true);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), fight);
}

TEST_F(CameraBrainTest, BlendEasesFromTheOldShotAndReachesTheNewOneExactly) {
    VirtualCamera* a = MakeShot("A", {0, 0, 0}, 60.f);
    Step(1);
    EXPECT_FALSE(brain->IsBlending());  // the first shot is a cut
    VirtualCamera* b = MakeShot("B", {10, 0, 0}, 40.f);
    b->transform()->SetRotation(math::Euler(0, 90, 0));
    // Records each switch as the incoming camera followed by the outgoing one. The listener is
    // added after the first shot went live, so that one is not recorded.
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> activations;
    brain->cameraActivated.AddListener(
        [&](VirtualCamera* in, VirtualCamera* out) { activations.emplace_back(in, out); });
    Step(1);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].first, b);
    EXPECT_EQ(activations[0].second, a);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Ease in and out: slow at first, halfway at half time.
    EXPECT_LT(camera->transform()->position().x, 10.f / 30.f);
    // Together with the step above this makes 15 of 30 frames, the midpoint: x is 5 between 0 and
    // 10, and the field of view is 50 between 60 and 40.
    Step(14);  // 0.25 s into the blend
    EXPECT_NEAR(camera->transform()->position().x, 5.f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 50.f, 1e-3f);
    // The 30th frame ends the blend. Position and field of view are then compared exactly, so no
    // rounding from the blend may remain.
    Step(15);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(camera->fieldOfView, 40.f);
    EXPECT_LT(math::Angle(camera->transform()->rotation(), math::Euler(0, 90, 0)), 0.01f);

    // A cut switches at once.
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    b->gameObject()->SetActive(false);
    Step(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, 0));
    // Falling back to A is reported as an activation too, even though it was a cut.
    EXPECT_EQ(activations.size(), 2u);
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromWhatIsShown) {
    MakeShot("A", {0, 0, 0});
    Step(1);
    MakeShot("B", {10, 0, 0});
    Step(15);  // halfway to B
    float shown = camera->transform()->position().x;
    MakeShot("C", {0, 10, 0});
    Step(1);
    // Starting from A or B would put x near 0 or 10, not near 5. Even a linear first step towards
    // C would move x by 5 / 30 = 0.17, so the tolerance also requires the slow start.
    EXPECT_NEAR(camera->transform()->position().x, shown, 0.1f);
    Step(30);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 10, 0));
}

TEST_F(CameraBrainTest, BrainOnlyShowsCamerasOnLayersItsCameraDraws) {
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    VirtualCamera* run = MakeShot("Run", {0, 5, -10});
    // Created last, so it would be live if its layer were drawn.
    VirtualCamera* gallery = MakeShot("Gallery", {100, 0, 0});
    gallery->gameObject()->layer = 9;
    // Clears bit 9 alone, leaving every other layer visible, including the one Run is on.
    camera->cullingMask = LayerMask::Everything() & ~(1u << 9);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), run);
}
}  // namespace
