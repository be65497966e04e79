#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"

using namespace engine;

namespace {
// The vector helpers take their components in draw order, x first: a build that evaluated a
// call's arguments in another order would hand the same seed a different attempt.
constexpr std::uint64_t kSeeds[] = {1, 7, 12345, 0xdeadbeefull};

TEST(RandomDrawOrder, VectorHelpersDrawXThenYThenZ) {
    for (std::uint64_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        Vector3 expected;
        for (;;) {
            const float x = Random::Range(-1.f, 1.f);
            const float y = Random::Range(-1.f, 1.f);
            const float z = Random::Range(-1.f, 1.f);
            const float sq = x * x + y * y + z * z;
            if (sq > 1e-4f && sq <= 1.f) {
                expected = Vector3(x, y, z) / std::sqrt(sq);
                break;
            }
        }
        const std::uint32_t afterSphere = Random::NextU32();

        Random::InitState(seed);
        const Vector3 got = Random::onUnitSphere();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(Random::NextU32(), afterSphere) << "onUnitSphere drew a different number of values";

        Random::InitState(seed);
        Vector2 circle;
        for (;;) {
            const float x = Random::Range(-1.f, 1.f);
            const float y = Random::Range(-1.f, 1.f);
            if (x * x + y * y <= 1.f) {
                circle = Vector2(x, y);
                break;
            }
        }
        Random::InitState(seed);
        EXPECT_EQ(Random::insideUnitCircle(), circle);
    }
}
}  // namespace
