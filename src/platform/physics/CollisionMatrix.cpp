/*
 * Stores the layer pairs as one 32-bit row per layer, with every bit set at the start.
 */
#include "platform/physics/CollisionMatrix.h"

namespace engine {

std::uint32_t CollisionMatrix::rows_[32] = {
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
};

void CollisionMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Both rows change together to keep the matrix symmetric: Set(3, 5, false) clears bit 5 of row
    // 3 and bit 3 of row 5.
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

void CollisionMatrix::Reset() {
    for (auto& r : rows_) r = ~0u;
}

}  // namespace engine
