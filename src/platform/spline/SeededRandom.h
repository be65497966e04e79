#pragma once
// A small deterministic generator for authored randomness (placement jitter, per-copy scale),
// independent of the global Random so that a level looks the same whatever ran before it.
#include <cstdint>

namespace engine {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // [0, count)
    int Index(int count) { return count <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

private:
    std::uint64_t state_;
};

}  // namespace engine
