#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UISystem.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

class RectLayout : public UIFixture {};

TEST_F(RectLayout, ScalerMatchesWidthOrHeight) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1080, 1920, 0.f, 1.f},
        {540, 960, 0.f, 0.5f},
        {540, 960, 1.f, 0.5f},
        // A taller phone: matching the width keeps 1080 units across, matching the height 1920 down.
        {1080, 2400, 0.f, 1.f},
        {1080, 2400, 1.f, 1.25f},
        {1080, 2400, 0.5f, std::sqrt(1.25f)},
    };
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->size().x * c.scale, c.w, 0.01f);
        EXPECT_NEAR(canvas->size().y * c.scale, c.h, 0.01f);
    }
}

// The same authored layout lands on the same part of the screen at two screen sizes.
TEST_F(RectLayout, AnchorsAndPivotAtTwoScreenSizes) {
    // Top-left corner badge, 200 x 100, 50 units in from both edges.
    RectTransform* badge = CreateUIObject("Badge", root(), {0, 1}, {200, 100}, {50, -50});
    // Bottom bar stretched across the width, 150 tall, 20 units margins left and right.
    RectTransform* bar = CreateUIObject("Bar", root());
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {-40, 150};
    bar->SetAnchoredPosition({0, 0});
    // Centred child of the bar with its pivot at its right edge.
    RectTransform* child = CreateUIObject("Child", bar->transform());
    child->pivot = {1, 0.5f};
    child->sizeDelta = {100, 50};
    child->SetAnchoredPosition({10, 0});

    struct Case {
        int w, h;
        float s;
    } screens[] = {{1080, 1920, 1.f}, {540, 960, 0.5f}};
    for (const Case& sc : screens) {
        SetScreen(sc.w, sc.h);
        UISystem::UpdateLayout();
        float s = sc.s;
        ExpectRect(badge->screenRect(), 50 * s, (1920 - 150) * s, 200 * s, 100 * s);
        ExpectRect(bar->screenRect(), 20 * s, 0, 1040 * s, 150 * s);
        // The child's right edge is 10 units right of the bar's centre (540).
        ExpectRect(child->screenRect(), 450 * s, 50 * s, 100 * s, 50 * s);
        EXPECT_NEAR(badge->transform()->position().x, 50 * s, 0.01f) << "the pivot is the world position, in pixels";
        EXPECT_EQ(badge->anchoredPosition(), Vector2(50, -50)) << "the anchored position survives a screen change";
    }
}

TEST_F(RectLayout, TransformMovesAndAnchoredPositionAgree) {
    RectTransform* rt = CreateUIObject("Item", root(), {0.5f, 0.5f}, {100, 100});
    UISystem::UpdateLayout();
    // Moving through the Transform (as the reward bar's cursor does) updates the anchored position.
    rt->transform()->Translate({30, 0, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 30, 1e-4f);
    rt->transform()->SetPosition({540 + 100, 960 - 20, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -20, 1e-3f);
    // And changing the anchors keeps the anchored position, moving the rectangle.
    rt->anchorMin = rt->anchorMax = {1, 1};
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rt->transform()->position().x, 1080 + 100, 1e-3f);
}

TEST_F(RectLayout, OffsetsAndScaleAndRotation) {
    RectTransform* panel = CreateUIObject("Panel", root());
    panel->StretchToParent();
    panel->SetOffsetMin({100, 200});
    panel->SetOffsetMax({-100, -300});
    ExpectRect(panel->screenRect(), 100, 200, 880, 1420);

    RectTransform* box = CreateUIObject("Box", panel->transform(), {0.5f, 0.5f}, {100, 50});
    box->transform()->SetLocalScale({2, 2, 1});
    Rect r = box->screenRect();
    EXPECT_NEAR(r.width, 200, 0.01f);
    EXPECT_NEAR(r.height, 100, 0.01f);
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    r = box->screenRect();
    EXPECT_NEAR(r.width, 100, 0.01f);
    EXPECT_NEAR(r.height, 200, 0.01f);
    // A point 40 px right of the centre of the rotated box is 40 units "down" its local y... in
    // local units of a 2x scale that is 20.
    Vector2 centre = r.center(), local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, centre + Vector2(40, 0), nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);
    EXPECT_TRUE(box->ContainsScreenPoint(centre + Vector2(0, 90)));
    EXPECT_FALSE(box->ContainsScreenPoint(centre + Vector2(90, 0)));
}

TEST_F(RectLayout, BoundsRelativeToAnotherRectangle) {
    RectTransform* gauge = CreateUIObject("Gauge", root(), {0.5f, 0.5f}, {800, 60}, {0, -300});
    gauge->transform()->SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* mark = CreateUIObject("Mark", gauge->transform(), {0.5f, 0.5f}, {20, 40}, {100, 0});
    // A label sticking out above the mark widens its bounds.
    CreateUIObject("Label", mark->transform(), {0.5f, 1.f}, {60, 30}, {0, 15});
    Rect b = RectTransformUtility::CalculateRelativeRectTransformBounds(gauge, mark);
    EXPECT_NEAR(b.x, 70, 1e-3f);
    EXPECT_NEAR(b.xMax(), 130, 1e-3f);
    EXPECT_NEAR(b.y, -20, 1e-3f);
    EXPECT_NEAR(b.yMax(), 35, 1e-3f);  // the label's top: 20 + 15
}

TEST_F(RectLayout, WorldToScreenAndBack) {
    GameObject* camObject = GameObject::Create("Camera");
    Camera* cam = camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition({0, 0, -10});
    // A point straight ahead lands at the screen centre; the UI world position is already pixels.
    Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, {0, 0, 0});
    EXPECT_NEAR(p.x, 540, 0.5f);
    EXPECT_NEAR(p.y, 960, 0.5f);
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 0}), Vector2(12, 34));
    // A floating number placed at that pixel, converted into a panel's local space.
    RectTransform* panel = CreateUIObject("Panel", root(), {0, 0}, {400, 400}, {100, 100});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, p, nullptr, local));
    EXPECT_NEAR(local.x, 440, 0.5f);
    EXPECT_NEAR(local.y, 860, 0.5f);
    // A world-space rectangle facing the camera, hit through the camera's ray.
    RectTransform* worldRect = CreateUIObject("World Rect", nullptr);
    worldRect->sizeDelta = {2, 2};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(worldRect, {540, 960}, cam, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

}  // namespace
