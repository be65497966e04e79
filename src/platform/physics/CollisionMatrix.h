#pragma once
// Which layers collide and trigger with which (all pairs by default). Read by the pair filter
// when Bullet considers a new pair.
#include <cstdint>

namespace engine {

class CollisionMatrix {
public:
    static bool Collides(int a, int b) {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (rows_[a] >> b) & 1u;
    }
    static void Set(int a, int b, bool collide);
    static void Reset();

private:
    static std::uint32_t rows_[32];
};

}  // namespace engine
