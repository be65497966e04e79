/*
 * Checks curve evaluation and clip timing on plain objects, without an engine world or an
 * Animator. The curve tests compare sampled values with ones that can be worked out by hand, for
 * linear and smooth interpolation. The last test covers the order of events and the mapping from
 * normalised time to seconds.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"

using namespace engine;

TEST(AnimationClip, CurvesHoldTheirEndsAndPassThroughEveryKey) {
    for (CurveInterpolation interp : {CurveInterpolation::Linear, CurveInterpolation::Smooth}) {
        TransformCurve c{"Body", CurveProperty::LocalPosition, interp, {}};
        c.AddKey(1.f, Vector3(4, 0, 0))
            .AddKey(0.f, Vector3(0))
            .AddKey(2.f, Vector3(2, 0, 0));  // out of order on purpose
        // Before the first key and after the last one the curve holds the end value and does not
        // extrapolate.
        EXPECT_EQ(c.Evaluate(-1.f), Vector3(0));
        EXPECT_EQ(c.Evaluate(0.f), Vector3(0));
        EXPECT_EQ(c.Evaluate(1.f), Vector3(4, 0, 0));
        EXPECT_EQ(c.Evaluate(2.f), Vector3(2, 0, 0));
        EXPECT_EQ(c.Evaluate(9.f), Vector3(2, 0, 0));
    }
}

TEST(AnimationClip, SmoothCurvesEaseWhereLinearOnesDoNot) {
    TransformCurve linear{"", CurveProperty::LocalPosition, CurveInterpolation::Linear, {}};
    TransformCurve smooth{"", CurveProperty::LocalPosition, CurveInterpolation::Smooth, {}};
    for (TransformCurve* c : {&linear, &smooth}) c->AddKey(0, Vector3(0)).AddKey(1, Vector3(10, 0, 0));
    // A quarter of the way from 0 to 10 is 2.5 on the straight line.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f).x, 2.5f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f).x, 5.f);  // symmetric
    EXPECT_LT(smooth.Evaluate(0.1f).x, 1.f);        // flat start: slower than linear
    EXPECT_GT(smooth.Evaluate(0.9f).x, 9.f);        // flat end
    // An inner key gets a tangent from its neighbours, so the curve keeps its pace through it.
    smooth.AddKey(2, Vector3(20, 0, 0));
    // Measures the slope across the key at 1 from 0.001 on either side. The keys rise by 10 per
    // second, so x should change by about 0.02 over 0.002 s, a pace of 10; a flat tangent at the
    // key would give nearly 0.
    float pace = (smooth.Evaluate(1.001f).x - smooth.Evaluate(0.999f).x) / 0.002f;
    EXPECT_NEAR(pace, 10.f, 0.5f);
}

TEST(AnimationClip, EventsStayInTimeOrderAndClipTimeWrapsOrClamps) {
    AnimationClip clip;
    clip.length = 2.f;
    clip.AddEvent(0.5f, "b");
    clip.AddEvent(0.1f, "a");
    clip.AddEvent(0.5f, "c");
    ASSERT_EQ(clip.events.size(), 3u);
    EXPECT_EQ(clip.events[0].functionName, "a");
    // "b" and "c" share the time 0.5 and keep the order in which they were added, while "a", added
    // later than "b", moves to the front.
    EXPECT_EQ(clip.events[1].functionName, "b");
    EXPECT_EQ(clip.events[2].functionName, "c");
    // Time is counted in passes: 1.25 is a quarter into the second pass, and a quarter of 2 s is
    // 0.5 s.
    EXPECT_FLOAT_EQ(clip.ClipTime(1.25, true), 0.5f);
    EXPECT_FLOAT_EQ(clip.ClipTime(2.0, true), 2.f);  // the end of a pass, not the start
    // Without looping, the time stops at the clip's end, and a negative one stops at 0.
    EXPECT_FLOAT_EQ(clip.ClipTime(1.25, false), 2.f);
    EXPECT_FLOAT_EQ(clip.ClipTime(-1, false), 0.f);
}
