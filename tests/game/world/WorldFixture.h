#pragma once
// The world tests' fixture: a fresh engine world and settings store per test, the game's layer
// names, and small builders for the things the world components meet (the monster, a building
// of a few pieces, a sound manager whose plays can be counted).
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace game {
class SwapToVoxelOnEnter;
class SFXManager;
}  // namespace game

namespace world_testing {

// Layer numbers the tests name (the game finds layers by name only).
constexpr int kPlayerLayer = 8, kEnemyLayer = 9, kBarrelLayer = 10, kGemLayer = 11, kPillLayer = 12;
constexpr int kBuildingLayer = 13, kDebrisLayer = 14, kGroundLayer = 15;

// Data-bank values live for the process; every test names its own.
std::string UniqueName(const std::string& base);

class WorldFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A kinematic body with a trigger capsule, the way the monster and the thrown enemy touch.
    static engine::GameObject* Mover(const std::string& name, const engine::Vector3& pos, const std::string& tag,
                                     int layer);
    // Moves `mover` in a straight line at `speed` m/s for `seconds`.
    void Drive(engine::GameObject* mover, const engine::Vector3& velocity, double seconds);

    struct TestBuilding {
        engine::GameObject* root = nullptr;
        engine::GameObject* mesh = nullptr;
        engine::GameObject* voxels = nullptr;
        game::SwapToVoxelOnEnter* swap = nullptr;
    };
    // A 4 x 4 x 4 m building at `pos` whose voxel version has `piecesPerSide`^3 pieces.
    static TestBuilding Building(const engine::Vector3& pos, int piecesPerSide = 2);
    static engine::GameObject* Ground();

    // A sound manager with a pooled source template; SoundsPlayed() counts its plays.
    game::SFXManager* Sounds();
    int SoundsPlayed() const;
    std::shared_ptr<engine::AudioClip> smashClip;

    testing_support::TempDir dir;

private:
    engine::GameObject* sfxTemplate_ = nullptr;
    int sfxBaseline_ = 0;
};

}  // namespace world_testing
