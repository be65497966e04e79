// Frame pacing without a clock: the battery saver's 30 frames a second are paced even with
// vsync, 60 with vsync is left to the display, and a stall does not make the frames sprint.
#include <gtest/gtest.h>

#include "platform/host/FramePacer.h"

namespace {
using engine::FramePacer;

TEST(FramePacer, PacesBelowTheDisplayRateOrWithoutVsync) {
    struct Case {
        int rate;
        bool vsync, paced;
    } cases[] = {{60, true, false}, {30, true, true},  {60, false, true},
                 {30, false, true}, {0, false, false}, {-1, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FramePacer::NeedsPacing(c.rate, c.vsync), c.paced) << c.rate << (c.vsync ? " vsync" : "");
}

TEST(FramePacer, ThirtyFramesASecondPresentOneThirtiethApart) {
    FramePacer pacer;
    // Frames that take 10 ms to make: each waits out the rest of its 1/30 s.
    double now = 1.0, presented = 0;
    std::vector<double> presents;
    for (int i = 0; i < 6; ++i) {
        now += 0.010;
        const double wait = pacer.WaitBeforePresent(now, 30);
        EXPECT_GE(wait, 0);
        presented = now + wait;
        presents.push_back(presented);
        now = presented;
    }
    for (size_t i = 1; i < presents.size(); ++i) EXPECT_NEAR(presents[i] - presents[i - 1], 1.0 / 30, 1e-9);

    // A stall of half a second: the next frame goes at once and the count starts again from there.
    now += 0.5;
    EXPECT_EQ(pacer.WaitBeforePresent(now, 30), 0);
    EXPECT_NEAR(pacer.WaitBeforePresent(now + 0.01, 30), 1.0 / 30 - 0.01, 1e-9);
    EXPECT_EQ(pacer.WaitBeforePresent(now, 0), 0) << "no target: no waiting";
}

}  // namespace
