// The 3D view on screens of any shape: narrower than 9:16 keeps the 9:16 view's sides and sees
// more above and below; wider keeps the top and bottom and sees more at the sides; a camera
// drawing into a texture keeps its own field of view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {
using namespace engine;

class ScreenShape : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        Camera::screenWidth = 540;
        Camera::screenHeight = 960;
        EngineFixture::TearDown();
    }
    // Looking down +Z from the origin with a 60 degree vertical field of view at 9:16.
    Camera* MakeCamera() {
        Camera* c = GameObject::Create("Camera")->AddComponent<Camera>();
        c->fieldOfView = 60.f;
        return c;
    }
};

TEST_F(ScreenShape, TallScreensKeepTheSidesAndWideScreensKeepTheTopAndBottom) {
    Camera* camera = MakeCamera();
    const float distance = 10.f;
    const float halfHeight916 = distance * std::tan(30.f * math::Deg2Rad);  // the 9:16 view's top edge
    const float halfWidth916 = halfHeight916 * 9.f / 16.f;                  // and its side
    struct Case {
        int w, h;
        bool sidesKept, topKept;
    } cases[] = {{540, 960, true, true}, {540, 1170, true, false}, {540, 1200, true, false}, {960, 540, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Camera::screenWidth = c.w;
        Camera::screenHeight = c.h;
        const Vector3 side = camera->WorldToViewportPoint({halfWidth916, 0, distance});
        const Vector3 top = camera->WorldToViewportPoint({0, halfHeight916, distance});
        if (c.sidesKept)
            EXPECT_NEAR(side.x, 1.f, 1e-4f) << "the 9:16 view's side is the screen's edge";
        else
            EXPECT_LT(side.x, 0.99f) << "more is seen at the sides";
        if (c.topKept)
            EXPECT_NEAR(top.y, 1.f, 1e-4f) << "the 9:16 view's top is the screen's top";
        else
            EXPECT_LT(top.y, 0.99f) << "more is seen above";
        EXPECT_GT(side.x, 0.5f);
        EXPECT_GT(top.y, 0.5f);
    }
    // 19.5:9: the vertical field grows from 60 to about 76 degrees.
    EXPECT_NEAR(camera->VerticalFieldOfView(540.f / 1170.f),
                2 * std::atan(std::tan(30.f * math::Deg2Rad) * (9.f / 16.f) / (540.f / 1170.f)) * math::Rad2Deg, 1e-3f);
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(9.f / 16.f), 60.f);
}

TEST_F(ScreenShape, ACameraDrawingIntoATextureKeepsItsFieldOfView) {
    Camera* camera = MakeCamera();
    camera->targetTexture = std::make_shared<RenderTexture>(100, 300);
    Camera::screenWidth = 540;
    Camera::screenHeight = 1200;
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(camera->aspect()), 60.f);
}

}  // namespace
