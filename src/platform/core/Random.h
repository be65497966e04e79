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

// A random stream of its own, for draws that must not shift when something else draws more or
// fewer numbers from the shared source (the fight's damage whatever the frame count, the
// autopilot's finger). The same on every compiler (a 64-bit linear congruential step).
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : state_(seed) {}
    // [0, 1)
    double value() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    float Range(float min, float max) { return min + static_cast<float>(value()) * (max - min); }

private:
    std::uint64_t state_;
};

}  // namespace engine
