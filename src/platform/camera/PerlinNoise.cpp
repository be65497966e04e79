/*
 * Hashes the whole numbers on either side of x, with the seed, into slopes and blends between
 * them; no state is kept, so equal inputs give equal noise.
 */
#include "platform/camera/PerlinNoise.h"

#include <cmath>

namespace engine {

namespace {
float Gradient(std::int64_t cell, std::uint32_t seed) {
    std::uint64_t h =
        static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) << 32);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    // The top 24 bits, divided by 2^23, span 0 to just under 2 before the 1 is taken off.
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.f;  // -1..1
}
}  // namespace

float PerlinNoise1D(double x, std::uint32_t seed) {
    // floor, unlike a plain cast, keeps t in 0..1 below zero: -0.25 gives cell -1 and t 0.75.
    double cell = std::floor(x);
    auto i = static_cast<std::int64_t>(cell);
    float t = static_cast<float>(x - cell);
    float a = Gradient(i, seed) * t, b = Gradient(i + 1, seed) * (t - 1.f);
    float fade = t * t * t * (t * (t * 6.f - 15.f) + 10.f);
    // The raw range is about +-0.5; scale it to about +-1.
    return 2.f * (a + (b - a) * fade);
}

}  // namespace engine
