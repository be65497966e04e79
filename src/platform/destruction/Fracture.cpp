/*
 * Computes how things break from seeds alone, so equal inputs repeat the same result. SeedFrom
 * turns a position into a seed, BurstOf gives a piece its launch velocity and spin, and SplitBox
 * cuts a box into cells. Both draw from a SplitRandom of their own, so adding or moving a draw
 * changes what follows it.
 */
#include "platform/destruction/Fracture.h"

#include <algorithm>
#include <cstring>

namespace engine::fracture {

std::uint32_t SplitRandom::Next() {
    // xorshift32
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float SplitRandom::Value() { return static_cast<float>(Next() >> 8) * (1.f / 16777216.f); }

// Draws points in a cube and keeps those inside the unit ball, since the cube's corners would
// otherwise favour diagonal directions. Points too near the centre are skipped before the
// division, and 16 misses give straight up.
Vector3 SplitRandom::OnUnitSphere() {
    for (int i = 0; i < 16; ++i) {
        // Named draws: the order of a call's arguments differs between compilers.
        const float x = Range(-1, 1);
        const float y = Range(-1, 1);
        const float z = Range(-1, 1);
        Vector3 v(x, y, z);
        float m = math::SqrMagnitude(v);
        if (m > 1e-4f && m <= 1.f) return v / std::sqrt(m);
    }
    return Vector3(0, 1, 0);
}

std::uint32_t SeedFrom(const Vector3& p, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (float f : {p.x, p.y, p.z}) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 16777619u;
    }
    // Zero is replaced because xorshift would stay at zero for good.
    return h ? h : 1u;
}

Burst BurstOf(const BurstSettings& s, std::uint32_t seed, const Vector3& piece, const Vector3& center) {
    SplitRandom rng(seed);
    Vector3 out = piece - center;
    out.y = 0;
    if (math::SqrMagnitude(out) > 1e-6f) {
        out = math::Normalized(out);
    } else {
        // A piece on the centre's vertical axis has no outward direction, so a random one is
        // drawn.
        Vector3 r = rng.OnUnitSphere();
        out = math::Normalized(Vector3(r.x, 0, r.z));
    }
    // Clamping keeps the factors between 0 and 2, so variation cannot reverse a speed.
    float vary = std::clamp(s.variation, 0.f, 1.f);
    // One draw per statement keeps the sequence the same on every compiler.
    float outward = s.speed * rng.Range(1.f - vary, 1.f + vary);
    float upward = s.upSpeed * rng.Range(1.f - vary, 1.f + vary);
    Burst b;
    b.velocity = out * outward + Vector3(0, upward, 0);
    b.spin = rng.OnUnitSphere() * s.spin;
    return b;
}

// Halves the largest cell along its longest axis until there are enough. With no jitter, a 4 x 2 x
// 2 box split into 3 becomes two cubes of 2, then the first cube becomes two 1 x 2 x 2 slabs, as
// ties go to the earlier cell and axis.
std::vector<Bounds> SplitBox(const Bounds& box, int count, float jitter, std::uint32_t seed) {
    std::vector<Bounds> cells{box};
    if (count <= 1) return cells;
    cells.reserve(static_cast<size_t>(count));
    SplitRandom rng(seed);
    jitter = std::clamp(jitter, 0.f, 0.9f);
    while (static_cast<int>(cells.size()) < count) {
        auto volume = [](const Bounds& b) { return b.extents.x * b.extents.y * b.extents.z; };
        size_t biggest = 0;
        for (size_t i = 1; i < cells.size(); ++i)
            if (volume(cells[i]) > volume(cells[biggest])) biggest = i;
        Bounds b = cells[biggest];
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (b.extents[a] > b.extents[axis]) axis = a;
        // Jitter 0.4 cuts between 0.3 and 0.7 of the length; the 0.9 limit leaves each side at
        // least about a twentieth.
        float t = 0.5f + rng.Range(-0.5f, 0.5f) * jitter;
        Vector3 mn = b.min(), mx = b.max();
        float cut = mn[axis] + (mx[axis] - mn[axis]) * t;
        Vector3 firstMax = mx, secondMin = mn;
        firstMax[axis] = cut;
        secondMin[axis] = cut;
        cells[biggest] = Bounds::FromMinMax(mn, firstMax);
        cells.push_back(Bounds::FromMinMax(secondMin, mx));
    }
    return cells;
}

}  // namespace engine::fracture
