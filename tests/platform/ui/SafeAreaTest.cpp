// Tall and wide screens and a phone's safe area: the expanding scaler keeps the whole 1080 x 1920
// reference on screen at any shape, and a canvas that fits the safe area keeps its top and
// bottom anchored UI out of the insets while a canvas that does not still covers the screen.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UISystem.h"

namespace {
using namespace engine;

class SafeAreaLayout : public testing_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas->screenMatchMode = ScreenMatchMode::Expand;
    }
    void TearDown() override {
        SafeArea::Reset();
        UIFixture::TearDown();
    }
};

TEST_F(SafeAreaLayout, ExpandKeepsTheWholeReferenceOnAnyScreen) {
    struct Case {
        int w, h;
        float scale, canvasW, canvasH;
    } cases[] = {
        {1080, 1920, 1.f, 1080, 1920},          // 9:16
        {1080, 2340, 1.f, 1080, 2340},          // 19.5:9: room above and below
        {1080, 2400, 1.f, 1080, 2400},          // 20:9
        {540, 1170, 0.5f, 1080, 2340},          // the same phone at half the pixels
        {1920, 1080, 0.5625f, 3413.33f, 1920},  // a landscape window: room at the sides
        {1200, 1920, 1.f, 1200, 1920},          // a squarer tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetScreen(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.canvasW, 0.05f);
        EXPECT_NEAR(canvas->size().y, c.canvasH, 0.05f);
        EXPECT_GE(canvas->size().x, 1080 - 0.01f);
        EXPECT_GE(canvas->size().y, 1920 - 0.01f);
    }
}

// Insets in pixels (1 and more) or as a share of the screen's height (below 1); together they
// never take more than half the screen.
TEST_F(SafeAreaLayout, InsetsInPixelsOrFractionsAndNeverMoreThanHalfTheScreen) {
    struct Case {
        float top, bottom;
        int screenHeight;
        float topPixels, bottomPixels;
    } cases[] = {
        {0, 0, 2340, 0, 0},       {120, 60, 2340, 120, 60},   {0.05f, 0.02f, 2000, 100, 40},
        {1, 0.25f, 1000, 1, 250}, {900, 900, 1000, 250, 250}, {-30, 40, 1000, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + "," + std::to_string(c.bottom) + " on " + std::to_string(c.screenHeight));
        SafeArea::SetInsets(c.top, c.bottom);
        EXPECT_NEAR(SafeArea::TopPixels(c.screenHeight), c.topPixels, 1e-3f);
        EXPECT_NEAR(SafeArea::BottomPixels(c.screenHeight), c.bottomPixels, 1e-3f);
    }
}

TEST_F(SafeAreaLayout, TopAndBottomAnchoredUiMoveInsideTheInsets) {
    // A top bar and a bottom button, and a backdrop filling the canvas.
    RectTransform* top = CreateUIObject("TopBar", root(), {0.5f, 1}, {600, 100}, {0, -20});
    RectTransform* bottom = CreateUIObject("BottomButton", root(), {0.5f, 0}, {400, 150}, {0, 30});
    RectTransform* fill = CreateUIObject("Fill", root());
    fill->StretchToParent();
    GameObject* plain = CreateCanvas("PlainCanvas")->gameObject();  // does not fit the safe area
    RectTransform* plainFill = CreateUIObject("PlainFill", plain->transform());
    plainFill->StretchToParent();
    canvas->fitSafeArea = true;

    SetScreen(1080, 2340);
    SafeArea::SetInsets(120, 60);
    UISystem::UpdateLayout();
    EXPECT_NEAR(top->screenRect().yMax(), 2340 - 120 - 20, 0.01f) << "20 units under the top inset";
    EXPECT_NEAR(bottom->screenRect().y, 60 + 30, 0.01f) << "30 units over the bottom inset";
    EXPECT_NEAR(fill->screenRect().y, 60, 0.01f);
    EXPECT_NEAR(fill->screenRect().height, 2340 - 180, 0.01f);
    EXPECT_NEAR(plainFill->screenRect().y, 0, 0.01f);
    EXPECT_NEAR(plainFill->screenRect().height, 2340, 0.01f);

    // Insets as fractions, on a phone with half the pixels: the same layout at half the scale.
    SetScreen(540, 1170);
    SafeArea::SetInsets(0.05f, 0.02f);
    UISystem::UpdateLayout();
    const float topInset = 0.05f * 1170, bottomInset = 0.02f * 1170;
    EXPECT_NEAR(top->screenRect().yMax(), 1170 - topInset - 10, 0.01f);
    EXPECT_NEAR(bottom->screenRect().y, bottomInset + 15, 0.01f);

    // No insets: the safe canvas is the whole screen again.
    SafeArea::Reset();
    UISystem::UpdateLayout();
    EXPECT_NEAR(top->screenRect().yMax(), 1170 - 10, 0.01f);
    EXPECT_NEAR(fill->screenRect().height, 1170, 0.01f);
}

}  // namespace
