/*
 * Checks the curve behind SplineComputer: its length, sampling by percent, sample frames,
 * projection and change version. The tests give a spline its points and compare the answers with
 * plain geometry. Many of them rest on percent being a share of the travelled length and not of
 * the control points, which is what lets followers and placers move evenly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/spline/SplineComputer.h"
#include "SplineTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using spline_test::MakeSpline;
using spline_test::QuarterCircle;

namespace {
class SplineComputerTest : public testing_support::EngineFixture {};

TEST_F(SplineComputerTest, LengthOfStraightAndQuarterCircleSplines) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        double expected;
        double tolerance;
    };
    // The quarter circle is 3.14159265 * 50 / 2 = 78.54 long. Seven points may miss that by 0.3
    // percent (0.24), three points by 2 percent (1.57), as fewer points describe the arc more
    // coarsely.
    const float r = 50.f;
    const Case cases[] = {
        {"two points", {{0, 0, 0}, {0, 0, 30}}, 30.0, 1e-3},
        {"uneven straight", {{0, 0, 0}, {0, 0, 2}, {0, 0, 25}, {0, 0, 30}}, 30.0, 1e-3},
        {"diagonal", {{0, 0, 0}, {3, 4, 0}, {6, 8, 0}}, 10.0, 1e-3},
        {"quarter circle, 7 points", QuarterCircle(r, 7), 3.14159265 * r / 2, 3.14159265 * r / 2 * 0.003},
        {"quarter circle, 3 points", QuarterCircle(r, 3), 3.14159265 * r / 2, 3.14159265 * r / 2 * 0.02},
    };
    for (const Case& c : cases) {
        SplineComputer* s = MakeSpline(c.points);
        EXPECT_NEAR(s->CalculateLength(), c.expected, c.tolerance) << c.name;
        // The middle half of the percent range is half the length only if percent measures
        // distance. The uneven straight, with points at 0, 2, 25 and 30, would fail if it counted
        // points.
        EXPECT_NEAR(s->CalculateLength(0.25, 0.75), c.expected / 2, c.tolerance) << c.name;
    }
}

TEST_F(SplineComputerTest, PassesThroughEveryControlPoint) {
    // Unevenly spaced points with a sharp bend: the curve still meets each of them.
    std::vector<Vector3> pts = {{0, 0, 0}, {0, 0, 1}, {10, 0, 20}, {12, 3, 21}, {40, 0, 25}};
    SplineComputer* s = MakeSpline(pts);
    for (const Vector3& p : pts) {
        // The percent at which the curve meets an inner control point depends on arc length, so it
        // is found by projecting the point first.
        Vector3 nearest = s->EvaluatePosition(s->Project(p));
        EXPECT_LT(math::Magnitude(nearest - p), 0.01f) << p.x << "," << p.z;
    }
    EXPECT_LT(math::Magnitude(s->EvaluatePosition(0) - pts.front()), 1e-4f);
    EXPECT_LT(math::Magnitude(s->EvaluatePosition(1) - pts.back()), 1e-3f);
}

TEST_F(SplineComputerTest, EqualPercentStepsAreEqualDistances) {
    // Control points crowded at the start and sparse later: sampling must not follow them.
    std::vector<Vector3> pts = {{0, 0, 0}, {1, 0, 1}, {2, 0, 3}, {20, 0, 40}, {60, 0, 50}, {61, 0, 90}};
    SplineComputer* s = MakeSpline(pts);
    const double length = s->CalculateLength();
    // Fifty steps of 2 percent are each walked in 100 short chords, whose sum comes close to the
    // true arc length even in the bends. Every step may differ from length / 50 by half a percent.
    const int steps = 50;
    for (int i = 0; i < steps; ++i) {
        // The curve's own length between the two samples, walked in fine steps.
        double a = double(i) / steps, b = double(i + 1) / steps, walked = 0;
        for (int k = 0; k < 100; ++k)
            walked += math::Magnitude(s->EvaluatePosition(a + (b - a) * (k + 1) / 100) -
                                      s->EvaluatePosition(a + (b - a) * k / 100));
        EXPECT_NEAR(walked, length / steps, length / steps * 0.005) << "step " << i;
    }
    // Distance to percent and back must return the same distance, including at the very start and
    // close to the end.
    for (double d : {0.0, 7.5, length / 3, length - 0.1})
        EXPECT_NEAR(s->PercentToDistance(s->DistanceToPercent(d)), d, 1e-6);
    EXPECT_NEAR(s->EvaluateAtDistance(length / 2).percent, 0.5, 1e-9);
}

TEST_F(SplineComputerTest, SampleFrameFollowsTheDirectionOfTravel) {
    // Runs along +Z, then turns to run along +X.
    SplineComputer* s = MakeSpline({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {50, 0, 150}, {100, 0, 150}, {200, 0, 150}});
    // The path is roughly 320 units long, so 0.05 lies well inside the first straight and 0.97
    // well inside the last one, away from the turn.
    SplineSample start = s->Evaluate(0.05);
    EXPECT_NEAR(start.forward.z, 1.f, 1e-3f);
    EXPECT_NEAR(start.right.x, 1.f, 1e-3f);
    EXPECT_NEAR(start.up.y, 1.f, 1e-3f);
    SplineSample end = s->Evaluate(0.97);
    EXPECT_NEAR(end.forward.x, 1.f, 1e-3f);
    // Facing +X, the right hand points to -Z.
    EXPECT_NEAR(end.right.z, -1.f, 1e-3f);
    // The sample's rotation must carry local +Z onto its forward direction, as objects placed by
    // it face that way.
    Vector3 along = end.rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(glm::dot(along, end.forward), 1.f, 1e-4f);
}

TEST_F(SplineComputerTest, SizeAndNormalAreInterpolatedBetweenPoints) {
    auto* g = GameObject::Create("Spline");
    auto* s = g->AddComponent<SplineComputer>();
    // This normal is at right angles to the +Z track, so the frame can take it as its up vector
    // unchanged. The last two checks depend on that.
    Vector3 tilted = math::Normalized(Vector3(1, 1, 0));
    s->SetPoints({SplinePoint({0, 0, 0}, 1.f), SplinePoint({0, 0, 10}, 3.f, tilted)});
    EXPECT_NEAR(s->Evaluate(0.5).size, 2.f, 1e-3f);
    SplineSample end = s->Evaluate(1.0);
    EXPECT_NEAR(glm::dot(end.up, tilted), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(end.up, end.forward), 0.f, 1e-4f);
}

TEST_F(SplineComputerTest, LocalSpaceSplineMovesWithItsObjectAndReportsTheChange) {
    SplineComputer* local = MakeSpline({{0, 0, 0}, {0, 0, 10}}, "Local");
    SplineComputer* world = MakeSpline({{0, 0, 0}, {0, 0, 10}}, "World");
    world->SetSpace(SplineComputer::Space::World);
    // The versions are read after SetSpace, so switching the space cannot be mistaken for a change
    // caused by the move.
    auto lv = local->version(), wv = world->version();
    local->transform()->SetPosition({5, 0, 0});
    world->transform()->SetPosition({5, 0, 0});
    // The version tells users of a spline that its shape in the world changed. Moving the object
    // does that in local space but leaves a world space spline where it was.
    EXPECT_NE(local->version(), lv);
    EXPECT_EQ(world->version(), wv);
    EXPECT_NEAR(local->EvaluatePosition(0.5).x, 5.f, 1e-4f);
    EXPECT_NEAR(world->EvaluatePosition(0.5).x, 0.f, 1e-4f);
    // Scaling z by 2 stretches the 10 unit local spline to 20.
    local->transform()->SetLocalScale({1, 1, 2});
    EXPECT_NEAR(local->CalculateLength(), 20.0, 1e-3);

    auto before = world->version();
    world->SetPoint(1, SplinePoint({0, 0, 40}));
    EXPECT_NE(world->version(), before);
    EXPECT_NEAR(world->CalculateLength(), 40.0, 1e-3);
}

TEST_F(SplineComputerTest, ProjectFindsTheNearestPercent) {
    // The first point below has radius 60 at 45 degrees, so its nearest spot on the arc of radius
    // 50 is halfway. Its height of 5 does not shift that spot, because the arc is flat.
    SplineComputer* s = MakeSpline(QuarterCircle(50, 7));
    // A point outside the arc at 45 degrees projects onto the middle of the arc.
    EXPECT_NEAR(s->Project({60 * 0.7071f, 5, 60 * 0.7071f}), 0.5, 0.002);
    // These two points lie behind the start and past the end of the arc, so the result is held at
    // 0 and 1.
    EXPECT_NEAR(s->Project({-10, 0, 80}), 0.0, 1e-9);
    EXPECT_NEAR(s->Project({80, 0, -30}), 1.0, 1e-9);
}

TEST_F(SplineComputerTest, DegenerateSplinesEvaluateWithoutFailing) {
    auto* g = GameObject::Create("Empty");
    // The position is not the origin, which shows that a spline without points answers with its
    // object's own place.
    g->transform()->SetPosition({1, 2, 3});
    auto* empty = g->AddComponent<SplineComputer>();
    EXPECT_EQ(empty->CalculateLength(), 0.0);
    EXPECT_EQ(empty->Evaluate(0.5).position, Vector3(1, 2, 3));
    // The doubled first point leaves a stretch of zero length. Normalizing a direction taken
    // across it would give NaN, which would spread into every transform placed there.
    SplineComputer* twice = MakeSpline({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(twice->CalculateLength(), 10.0, 1e-3);
    SplineSample s = twice->Evaluate(0.0);
    EXPECT_FALSE(std::isnan(s.forward.x) || std::isnan(s.right.x));
}

TEST_F(SplineComputerTest, ClosedSplineJoinsItsEnds) {
    SplineComputer* s = MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    double open = s->CalculateLength();
    s->SetClosed(true);
    // Closing adds the side from (0, 0, 10) back to (0, 0, 0), at least 10 units. The margin of 9
    // leaves room for the other sides changing shape when the ends join.
    EXPECT_GT(s->CalculateLength(), open + 9.0);
    EXPECT_LT(math::Magnitude(s->EvaluatePosition(1.0) - s->EvaluatePosition(0.0)), 1e-3f);
}
}  // namespace
