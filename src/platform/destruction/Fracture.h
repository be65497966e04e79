#pragma once
// Procedural fracture: a box cut into boxes, and the small deterministic random source the
// destruction components use (independent of the game's random stream).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine::fracture {

class SplitRandom {
public:
    explicit SplitRandom(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next();
    float Value();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    Vector3 OnUnitSphere();

private:
    std::uint32_t state_;
};

// A seed that differs from place to place but is the same in every run.
std::uint32_t SeedFrom(const Vector3& position, std::uint32_t salt);

struct BurstSettings {
    float speed = 4.f;       // m/s outward (horizontally, away from the centre)
    float upSpeed = 2.f;     // m/s upward
    float spin = 3.f;        // rad/s about a random axis
    float variation = 0.4f;  // each speed varies by up to this fraction
};
struct Burst {
    Vector3 velocity{0};
    Vector3 spin{0};
};
// The push a piece at `piece` gets when the building around `center` bursts; the same seed
// gives the same push.
Burst BurstOf(const BurstSettings& settings, std::uint32_t seed, const Vector3& piece, const Vector3& center);

// Exactly `count` boxes filling `box`: the largest box so far is cut across its longest side,
// at 0.5 +- jitter/2 of its length, until there are enough.
std::vector<Bounds> SplitBox(const Bounds& box, int count, float jitter, std::uint32_t seed);

}  // namespace engine::fracture
