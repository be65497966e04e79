/*
 * Draws numbers, ranges and points from one shared PCG32 generator. The draws advance the same
 * state, so an extra draw in one place shifts what later callers get. InitState restarts the
 * sequence from a seed.
 */
#include "platform/core/Random.h"

namespace engine {
namespace {
// PCG32 (O'Neill): small, fast and identical on every platform.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint64_t seed = 1;
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        std::uint32_t xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        std::uint32_t rot = static_cast<std::uint32_t>(old >> 59u);
        // Rotates right by the old state's top five bits; the mask makes the left shift 0 when rot
        // is 0, where a shift by 32 would be undefined.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
};
Pcg32& Gen() {
    static Pcg32 g;
    return g;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    Pcg32& g = Gen();
    g.seed = seed;
    g.state = 0;
    // The increment must be odd for the generator to reach its full period: seed 5 gives 11.
    g.inc = (seed << 1u) | 1u;
    g.Next();
    g.state += 0x853c49e6748fea9bULL ^ seed;
    g.Next();
}

std::uint64_t Random::seed() { return Gen().seed; }
std::uint32_t Random::NextU32() { return Gen().Next(); }

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the largest draw give exactly
// 1.
float Random::value() { return static_cast<float>(Gen().Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without a draw, so the shared sequence does not move.
    if (maxExclusive <= min) return min;
    std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - min);
    return min + static_cast<int>(Gen().Next() % span);
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        // Named draws: the order of a call's arguments differs between compilers.
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        const float z = Range(-1.f, 1.f);
        Vector3 v(x, y, z);
        float sq = glm::dot(v, v);
        // Dropping the cube's corners keeps directions even; dropping tiny vectors avoids dividing
        // by almost zero.
        if (sq > 1e-4f && sq <= 1.f) return v / std::sqrt(sq);
    }
}

// The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        Vector2 v(x, y);
        if (glm::dot(v, v) <= 1.f) return v;
    }
}

}  // namespace engine
