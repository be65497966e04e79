// The share of a level's base reward that a win earns from the end-section zone its thrown enemy
// reached: a win short of every zone still earns the lowest zone's share.
#include <gtest/gtest.h>

#include "game/level/WinReward.h"

namespace {

TEST(WinRewardZoneShare, GradesTheReachedZoneAndNeverFallsBelowTheLowest) {
    struct Case {
        const char* what;
        int reached, lowest, highest;
        float share;
    } cases[] = {
        {"short of every zone", 1, 4, 8, 0.5f},
        {"the lowest zone", 4, 4, 8, 0.5f},
        {"a middle zone", 6, 4, 8, 0.75f},
        {"the best zone", 8, 4, 8, 1.f},
        {"beyond the best (never over the whole reward)", 9, 4, 8, 1.f},
        {"zones from x1: short of them is the first", 1, 1, 5, 0.2f},
        {"a level without zones pays it all", 1, 1, 0, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(game::WinRewardZoneShare(c.reached, c.lowest, c.highest), c.share);
    }
}

}  // namespace
