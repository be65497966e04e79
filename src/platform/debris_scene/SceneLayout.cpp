/*
 * Builds the benchmark scene as plain data and hashes it. BuildScene draws positions, sizes and
 * impulses from one random stream into a flat piece list, of which each building holds a
 * consecutive range. PlaceGround fits boxes beneath those pieces and carries the same hash on, so
 * it must run after BuildScene. Changing the order of the draws or of the hashing changes the
 * checksum.
 */
#include "platform/debris_scene/SceneLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace debris_scene {

namespace {

// xorshift32: tiny, and the same in every program that builds the scene.
struct SceneRandom {
    // Must not be zero: the shifts and xors map zero to itself, so each draw would return 0.
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / 16777216.f;  // [0, 1)
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Takes the bytes by shifts, lowest first, so the machine's byte order does not matter. It hashes
// bits, not values: 0 and -0 give different results.
void Mix(std::uint64_t& h, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (i * 8)) & 0xffu;
        h *= 1099511628211ull;
    }
}

void Mix(std::uint64_t& h, const glm::vec3& v) {
    Mix(h, v.x);
    Mix(h, v.y);
    Mix(h, v.z);
}

}  // namespace

Scene BuildScene(const SceneSettings& s) {
    Scene scene;
    scene.settings = s;
    const int per = std::max(1, s.perBuilding);
    // Rounds up, so 2001 pieces at 40 each make 51 buildings, the last with a single piece.
    const int buildingCount = (std::max(0, s.pieces) + per - 1) / per;
    const double wavesSpan = s.seconds >= 20 ? s.seconds - 10 : s.seconds * 0.5;
    scene.waves = std::max(1, static_cast<int>(wavesSpan / std::max(s.waveEvery, kStepSeconds)));
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(buildingCount)))));
    constexpr float kSpacing = 14.f, kShift = 2.f;
    // The multiplier is odd, so a nonzero seed cannot wrap to zero; seed 0 gets a fixed nonzero
    // state.
    SceneRandom rng{s.seed ? s.seed * 2654435761u : 0x9e3779b9u};
    for (int b = 0; b < buildingCount; ++b) {
        SceneBuilding building;
        building.firstPiece = static_cast<int>(scene.pieces.size());
        building.pieceCount = std::min(per, s.pieces - b * per);
        // Spreads the buildings evenly over the waves. The default settings give 50 buildings and
        // 40 waves (20 s / 0.5 s): buildings 0 and 1 get wave 0, building 2 gets wave 1 (80 / 50)
        // and building 49 gets wave 39. The product is widened first so it cannot overflow an int.
        const int wave = static_cast<int>(static_cast<long long>(b) * scene.waves / buildingCount);
        building.wakeStep = static_cast<int>(std::lround((wave + 1) * s.waveEvery / kStepSeconds));
        const float cx = (b % columns) * kSpacing + rng.Range(-kShift, kShift);
        const float cz = (b / columns) * kSpacing + rng.Range(-kShift, kShift);
        const float edge = rng.Range(0.8f, 1.1f);
        for (int i = 0; i < building.pieceCount; ++i) {
            ScenePiece p;
            const int layer = i / 4, corner = i % 4;
            const float ox = (corner & 1) ? 0.5f : -0.5f, oz = (corner & 2) ? 0.5f : -0.5f;
            p.size = glm::vec3(edge);
            // The half offsets make neighbours touch and the lowest layer rest on y = 0: an edge
            // of 1 gives heights 0.5, 1.5 and so on.
            p.center = {cx + ox * edge, edge * (layer + 0.5f), cz + oz * edge};
            // Outward from the building's axis and up, each piece a little different.
            const float out = rng.Range(2.f, 5.f), up = rng.Range(1.f, 3.f);
            p.impulse = glm::vec3(ox * 2.f * out + rng.Range(-1.f, 1.f), up, oz * 2.f * out + rng.Range(-1.f, 1.f)) *
                        kPieceMass;
            scene.pieces.push_back(p);
        }
        scene.buildings.push_back(building);
    }
    std::uint64_t h = 1469598103934665603ull;
    for (const SceneBuilding& b : scene.buildings) Mix(h, static_cast<float>(b.wakeStep));
    for (const ScenePiece& p : scene.pieces) {
        Mix(h, p.center);
        Mix(h, p.size);
        Mix(h, p.impulse);
    }
    scene.checksum = h;
    return scene;
}

void PlaceGround(Scene& scene, const std::vector<GroundBox>& boxes, const std::string& name) {
    if (boxes.empty()) return;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const GroundBox& b : boxes)
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 half = b.size * 0.5f;
            const glm::vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                  (corner & 4) ? half.z : -half.z);
            const glm::vec3 p = b.center + b.rotation * local;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    glm::vec3 piecesLo(1e30f), piecesHi(-1e30f);
    for (const ScenePiece& p : scene.pieces) {
        piecesLo = glm::min(piecesLo, p.center);
        piecesHi = glm::max(piecesHi, p.center);
    }
    if (scene.pieces.empty()) piecesLo = piecesHi = glm::vec3(0);
    // Only the highest turned corner sets the height, so lower boxes stay below y = 0.
    const glm::vec3 shift((piecesLo.x + piecesHi.x) * 0.5f - (lo.x + hi.x) * 0.5f, -hi.y,
                          (piecesLo.z + piecesHi.z) * 0.5f - (lo.z + hi.z) * 0.5f);
    scene.ground.clear();
    for (GroundBox b : boxes) {
        b.center += shift;
        scene.ground.push_back(b);
    }
    GroundBox floor;
    floor.center = {(piecesLo.x + piecesHi.x) * 0.5f, -5.5f, (piecesLo.z + piecesHi.z) * 0.5f};
    floor.size = {4000.f, 1.f, 4000.f};
    scene.ground.push_back(floor);
    scene.groundName = name;
    // Carries on from the stored hash, so a second call changes the checksum again even with the
    // same boxes.
    std::uint64_t h = scene.checksum;
    for (const GroundBox& b : scene.ground) {
        Mix(h, b.center);
        Mix(h, b.size);
        Mix(h, glm::vec3(b.rotation.x, b.rotation.y, b.rotation.z));
        Mix(h, b.rotation.w);
    }
    scene.checksum = h;
}

}  // namespace debris_scene
