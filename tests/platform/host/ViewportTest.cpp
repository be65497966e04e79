#include <gtest/gtest.h>

#include "platform/host/Viewport.h"

namespace {
using engine::FitViewport;
using engine::Viewport;

TEST(FitViewport, KeepsNineBySixteenCentredInAnyDrawable) {
    struct Case {
        int w, h;
        Viewport expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exact
        {1080, 1920, {0, 0, 1080, 1920}},   // exact, high density
        {1920, 1080, {656, 0, 607, 1080}},  // landscape monitor: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall phone: bars above and below
        {541, 960, {0, 0, 540, 960}},       // one spare column goes to the bars
        {0, 0, {0, 0, 1, 1}},               // a minimised window still gives a usable size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Viewport v = FitViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

}  // namespace
