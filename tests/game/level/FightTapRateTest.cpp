#include <gtest/gtest.h>

#include "game/level/FightTapRate.h"

using game::FightTapRate;

TEST(FightTapRate, CountsTheTapsOfTheLastWindowAndForgetsOlderOnes) {
    FightTapRate rate;
    rate.window = 1.f;
    for (int i = 0; i < 8; ++i) rate.Tap(i * 0.125);  // 8 taps/s for a second
    EXPECT_FLOAT_EQ(rate.Rate(0.99), 8.f);
    EXPECT_FLOAT_EQ(rate.Rate(1.5), 3.f) << "only the taps after 0.5 s are inside the window";
    EXPECT_FLOAT_EQ(rate.Rate(3.0), 0.f);
}

TEST(FightTapRate, ThePunchSpeedsUpWithTheRateFromThePunchsOwnRateUntilTheCap) {
    struct Case {
        float rate, speed;
    };
    // A punch of 2 a second at speed 1, capped at 8 taps a second.
    for (Case c : {Case{0.f, 1.f}, Case{1.f, 1.f}, Case{2.f, 1.f}, Case{4.f, 2.f}, Case{8.f, 4.f}, Case{16.f, 4.f}}) {
        EXPECT_FLOAT_EQ(FightTapRate::PunchSpeed(c.rate, 2.f, 8.f), c.speed) << c.rate;
    }
}
