#pragma once
// One-dimensional gradient (Perlin) noise: smooth, in about -1..1, zero at whole numbers.
#include <cstdint>

namespace engine {

float PerlinNoise1D(double x, std::uint32_t seed);

}  // namespace engine
