#pragma once
// Shared by the player tests: a fresh settings store, the pickup layers, a straight track, a
// game state machine standing in the wanted state, and a monster wearing a small three-form
// model made in code (each form a dissolve-material part, an animator and a "Weapon Pos").
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/level/GameManager.h"
#include "game/world/Level.h"
#include "game/meta/CharacterType.h"
#include "game/player/Character_Controller.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace player_testing {

// Data-bank values live for the whole process: every test names its own.
std::string UniqueName(const std::string& base);

struct Monster {
    game::Character_Controller* cc = nullptr;
    engine::SplineFollower* body = nullptr;    // the monster's own follower
    engine::SplineFollower* target = nullptr;  // steering target
    engine::SplineFollower* cam = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    std::unique_ptr<game::FloatScriptableData> growth;
    std::unique_ptr<game::ScriptableEvent<>> pill;
};

class PlayerFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game state machine in `state` (no level, no screens).
    game::GameManager* MakeGameManager(game::GameManager::GameState state = game::GameManager::GameState::Playing);
    // A straight track of `length` metres along world forward from the origin.
    engine::SplineComputer* MakeTrack(float length = 500.f);
    // The monster on `track` (followers following, standing still) with thresholds S and T.
    Monster MakeMonster(engine::SplineComputer* track, int S = 10, int T = 20);
    // A character whose model has three forms; its data asset lives for the test program.
    game::CharacterType* MakeCharacter(bool walkOnWater = false);
    // A pickup trigger on a named layer at a position.
    engine::GameObject* MakePickup(const std::string& layerName, const engine::Vector3& position);

    static int Layer(const char* name);
    testing_support::TempDir dir;
    // The one level of the test configuration (an empty place on land unless a test changes it).
    game::Level* level = nullptr;
};

}  // namespace player_testing
