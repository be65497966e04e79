#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct FrameCase {
    const char* name;
    double frameTime;
    int frames;
    float timeScale;
    long expectedSteps;
};

// The loop steps a whole number of fixed 0.02 s steps from the game time it has accumulated; the
// fixed clock is that count times the step, to double precision however long the run.
TEST(FixedSteps, FollowTheAccumulatedGameTime) {
    const FrameCase cases[] = {
        {"sixty frames a second, half a second", 1.0 / 60, 30, 1, 25},
        {"exactly one step a frame", 0.02, 50, 1, 50},
        {"a stall is clamped to a quarter second", 1.0, 4, 1, 50},
        {"paused", 1.0 / 60, 120, 0, 0},
        {"half speed", 1.0 / 60, 60, 0.5f, 25},
        {"an hour at sixty frames a second", 1.0 / 60, 216000, 1, 180000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        long steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            Time::BeginFrame(c.frameTime);
            while (Time::BeginFixedStepIfDue()) {
                ++steps;
                EXPECT_TRUE(Time::inFixedTimeStep());
                EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
                Time::EndFixedStep();
            }
        }
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_EQ(Time::fixedStepCount(), c.expectedSteps);
        EXPECT_NEAR(Time::fixedTime(), 0.02 * static_cast<double>(c.expectedSteps), 1e-9);
        // The fixed clock never runs ahead of game time by more than the rounding guard.
        EXPECT_LE(Time::fixedTime(), Time::time() + 1e-9);
    }
    Time::Reset();
}
}  // namespace
