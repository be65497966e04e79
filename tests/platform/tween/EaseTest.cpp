/*
 * Checks the easing functions as pure maps from progress to eased value, with no engine running.
 * One test walks a table of eases for end points and names, one compares single points with known
 * results, and one samples whole curves to see which of them leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"

using namespace engine;

namespace {
// The end point and name checks loop over this table, so an ease has to be listed here to be
// covered by them.
constexpr Ease kAll[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InQuart,    Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
                         Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
                         Ease::OutCirc,    Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
                         Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
                         Ease::InOutBounce};
}  // namespace

TEST(Easing, EveryEquationStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (Ease e : kAll) {
        SCOPED_TRACE(easing::Name(e));
        // The ends are compared exactly, since a tween that must land on its target cannot afford
        // a rounding error here.
        EXPECT_EQ(easing::Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(easing::Evaluate(e, 1.f), 1.f);
        // Close to the ends the curves are continuous (no jump at the clamp).
        EXPECT_NEAR(easing::Evaluate(e, 1e-6f), 0.f, 0.01f);
        // The circular curves are steep at one end: InCirc is still about 0.0014 short of 1 here,
        // hence the wide tolerance.
        EXPECT_NEAR(easing::Evaluate(e, 1.f - 1e-6f), 1.f, 0.01f);
        auto parsed = easing::FromName(easing::Name(e));
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, e);
    }
    EXPECT_FALSE(easing::FromName("OutQuadratic").has_value());
}

TEST(Easing, KnownValues) {
    // The polynomial rows can be worked by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and
    // OutCubic at 0.5 is 1 - 0.5^3 = 0.875. In and Out forms mirror each other, so the OutBack and
    // InBack values at 0.5 add up to 1.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutElastic, 0.15f, 1.3535534f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, BackAndElasticOvershootWhileTheOthersStayInRange) {
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    // Both ends are included, giving 1001 samples. A peak may fall between two of them, so the
    // maxima are compared with a tolerance or a bound.
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.f;
        outBackMax = std::max(outBackMax, easing::Evaluate(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, easing::Evaluate(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, easing::Evaluate(Ease::OutElastic, t));
        for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutSine}) {
            float v = easing::Evaluate(e, t);
            EXPECT_GE(v, -1e-6f);
            EXPECT_LE(v, 1.f + 1e-6f);
        }
    }
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f);  // the classic 10 % overshoot of s = 1.70158
    // InBack mirrors OutBack, so its lowest point lies near 1 - 1.1 = -0.1.
    EXPECT_LT(inBackMin, -0.09f);
    EXPECT_GT(outElasticMax, 1.3f);
    // A larger overshoot goes further.
    EXPECT_GT(easing::Evaluate(Ease::OutBack, 0.7f, 3.f), easing::Evaluate(Ease::OutBack, 0.7f));
}
