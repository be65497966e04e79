#pragma once
// The heaviest authored level played from the start to the end of its track: the monster runs
// along the track at its run speed and steers toward the next building still standing, as the
// autopilot does, smashing them one after another. The run records when each building broke and
// what its pieces were, and the level's static colliders, so that a plain-Bullet replay can do
// the same smash with every piece left live.
#include <cstdint>
#include <string>
#include <vector>

#include "FrameStats.h"
#include "platform/core/Math.h"
#include "platform/destruction/DebrisBudget.h"

namespace bench {

struct PieceRelease {
    engine::Vector3 position{0}, size{1}, velocity{0}, spin{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    float mass = 1.f;
};

struct SmashEvent {
    int frame = 0;
    std::vector<PieceRelease> pieces;
};

struct StaticShape {
    bool isBox = true;
    engine::Vector3 center{0}, halfExtents{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    std::vector<engine::Vector3> triangles;  // world space, three per triangle (meshes)
};

struct LevelRecording {
    std::string levelName;
    int frames = 0;
    int buildings = 0, smashed = 0, pieces = 0;
    std::vector<SmashEvent> smashes;
    std::vector<StaticShape> statics;
};

struct LevelOutcome {
    FrameStats simulation;  // physics phase (Bullet, contacts, callbacks, debris budget) per frame
    FrameStats frame;       // the whole engine frame, game components included
    int peakLive = 0, frozen = 0, hidden = 0;
    long long released = 0, retiredByCap = 0;
    size_t batches = 0;
};

struct LevelRunSettings {
    float speed = 14.f;         // the monster's run speed, m/s
    float radius = 2.5f;        // its trigger capsule (a grown monster)
    float band = 6.f;           // how far it may steer to either side
    float steerSpeed = 9.f;     // m/s sideways
    float settleSeconds = 3.f;  // after the end of the track
    engine::DebrisBudgetSettings budget;
};

// Loads the game's assets and content once per process; false (with the reason) on failure.
bool LoadGameContent(std::string& error);
// The index of the level whose buildings hold the most pieces.
int HeaviestLevel(int* pieces = nullptr);
// Plays the level with the engine (debris budget on) and records what the replay needs.
LevelOutcome RunLevelBudgeted(int levelIndex, const LevelRunSettings& settings, LevelRecording& recording);

}  // namespace bench
