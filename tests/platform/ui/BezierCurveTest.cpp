#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/BezierCurve.h"

using namespace engine;

TEST(BezierCurve, EvaluatesMeasuresAndFindsHeightAtX) {
    // Control points on one line, evenly spaced: the curve is that straight segment.
    BezierCurve line({0, 0}, {1, 1}, {2, 2}, {3, 3});
    EXPECT_EQ(line.Evaluate(0), Vector2(0, 0));
    EXPECT_EQ(line.Evaluate(1), Vector2(3, 3));
    EXPECT_NEAR(line.Evaluate(0.5f).x, 1.5f, 1e-5f);
    EXPECT_NEAR(line.Length(), 3 * std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(line.EvaluateYAtX(2.25f), 2.25f, 1e-4f);
    EXPECT_EQ(line.Evaluate(-1), Vector2(0, 0)) << "t clamps";

    // An arch over the gauge: low at both ends, highest in the middle, symmetric.
    BezierCurve arch({0, 0}, {0.25f, 1}, {0.75f, 1}, {1, 0});
    EXPECT_NEAR(arch.EvaluateYAtX(0.5f), 0.75f, 1e-4f);
    EXPECT_NEAR(arch.EvaluateYAtX(0.2f), arch.EvaluateYAtX(0.8f), 1e-4f);
    EXPECT_NEAR(arch.EvaluateYAtX(0.f), 0.f, 1e-4f);
    EXPECT_NEAR(arch.EvaluateYAtX(2.f), 0.f, 1e-4f) << "past the end clamps to the end";
    // The point halfway along the length of a symmetric arch is its top.
    Vector2 mid = arch.PointAtDistance(arch.Length() / 2, 256);
    EXPECT_NEAR(mid.x, 0.5f, 1e-2f);
    EXPECT_NEAR(glm::length(arch.Derivative(0.f)), std::sqrt(0.75f * 0.75f + 9.f), 1e-4f);
    // A curve whose x decreases works the same.
    BezierCurve back({3, 0}, {2, 1}, {1, 2}, {0, 3});
    EXPECT_NEAR(back.EvaluateYAtX(1.f), 2.f, 1e-4f);
}
