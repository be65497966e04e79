#pragma once
// The engine's seeded random source. Headless runs seed it, so a run is reproducible.
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t seed();
    // [0, 1]
    static float value();
    // [min, max] for floats.
    static float Range(float min, float max);
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int maxExclusive);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static std::uint32_t NextU32();
};

}  // namespace engine
