#include <gtest/gtest.h>

#include <cmath>

#include "platform/destruction/Fracture.h"

using namespace engine;

// A burst's spin axis takes its components in draw order, x first, so every compiler scatters a
// building the same way.
TEST(Fracture, SplitRandomSphereDrawsXThenYThenZ) {
    for (std::uint32_t seed : {1u, 99u, 0x9e3779b9u, 123456789u}) {
        SCOPED_TRACE(seed);
        fracture::SplitRandom replay(seed);
        Vector3 expected(0, 1, 0);
        for (int i = 0; i < 16; ++i) {
            const float x = replay.Range(-1, 1);
            const float y = replay.Range(-1, 1);
            const float z = replay.Range(-1, 1);
            const float m = x * x + y * y + z * z;
            if (m > 1e-4f && m <= 1.f) {
                expected = Vector3(x, y, z) / std::sqrt(m);
                break;
            }
        }
        fracture::SplitRandom rng(seed);
        EXPECT_EQ(rng.OnUnitSphere(), expected);
        EXPECT_EQ(rng.Next(), replay.Next()) << "a different number of draws";
    }
}
