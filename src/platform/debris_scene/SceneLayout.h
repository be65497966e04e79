#pragma once
// The debris benchmark scene, as data any physics engine can build: N box pieces of 1 kg in
// buildings of `perBuilding` pieces standing on a ground whose top is y = 0, each building asleep
// until its wave wakes it with a fixed impulse on every piece. The layout and the impulses come
// from a seeded source of their own, so the same settings give the same scene everywhere, and a
// checksum of both lets two programs show that they built the same one.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace debris_scene {

constexpr double kStepSeconds = 0.02;  // one fixed step per frame, 50 Hz
constexpr float kPieceMass = 1.f;      // kg
constexpr float kHangHeight = 0.3f;    // metres above its support: a piece that hangs in the air

struct SceneSettings {
    int pieces = 2000;
    int perBuilding = 40;
    double waveEvery = 0.5;  // seconds between waves
    double seconds = 30;
    std::uint32_t seed = 1;

    int steps() const { return static_cast<int>(std::lround(seconds / kStepSeconds)); }
};

struct ScenePiece {
    glm::vec3 center{0};   // world position, axis-aligned at the start
    glm::vec3 size{1};     // box edge lengths
    glm::vec3 impulse{0};  // N s applied at the centre when the wave wakes it
};

struct SceneBuilding {
    int firstPiece = 0, pieceCount = 0;
    int wakeStep = 0;  // the step before which its pieces are woken (step 0 is the first)
};

// A static box of the ground: `size` along its own axes, turned by `rotation` about its centre.
struct GroundBox {
    glm::vec3 center{0};
    glm::vec3 size{1};
    glm::quat rotation{1, 0, 0, 0};
};

struct Scene {
    SceneSettings settings;
    std::vector<SceneBuilding> buildings;
    std::vector<ScenePiece> pieces;
    int waves = 0;
    std::uint64_t checksum = 0;
    // Empty: one wide box whose top is y = 0. Otherwise exactly these boxes (PlaceGround).
    std::vector<GroundBox> ground;
    std::string groundName = "box";
};

// Buildings on a square grid 14 m apart (each moved by up to 2 m), 2 x 2 pieces a layer, piece
// edges of 0.8-1.1 m per building. Waves wake buildings in order, the first at `waveEvery`; they
// stop 10 s before the end (or half-way in runs shorter than 20 s) so the end state has settled.
Scene BuildScene(const SceneSettings& settings);

// Lays `boxes` (a level's ground, in the level's own coordinates) under the scene: moved, not
// turned, so the middle of their footprint lies under the middle of the buildings' and their
// highest top is y = 0, with a wide floor 5 m lower for what falls off them. The boxes join the
// checksum (centre, size, then rotation x, y, z, w of each, as float bits), so two programs
// show that they built the same ground too.
void PlaceGround(Scene& scene, const std::vector<GroundBox>& boxes, const std::string& name);

}  // namespace debris_scene
