#pragma once
// A main scene reduced to what the level flow drives: the game state machine wired to fresh
// data-bank values, a test level (track spline, end section with zones 2, 5, 3), the real
// catalogue, a HUD manager with its health bars and gauge, and the desktop channel simulation.
#include <memory>
#include <string>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/level/GameManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace game {
class UIManager;
}

namespace testing_support {

class LevelFlowFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the game manager (its creation runs at once); `level` is the stored level index.
    game::GameManager* MakeGame(int level = 0, bool bonus = false);
    // Frames until the state machine waits for the tap.
    void StartUp();
    void TapToStart();
    void ToState(game::GameManager::GameState s);

    TempDir data;
    game::GameManager* gm = nullptr;
    game::UIManager* ui = nullptr;
    engine::Image* enemyFill = nullptr;
    engine::Image* playerFill = nullptr;
    engine::Slider* gauge = nullptr;

    // The data-bank values of this test (fresh names each test: the stores live for the process).
    std::unique_ptr<game::IntScriptableData> currentLevel, collectedGems, scoreMultiplier, playerHp, damage,
        enemyHpStep, enemyDamageStep;
    std::unique_ptr<game::FloatScriptableData> growth, duration;
    std::unique_ptr<game::BoolScriptableData> revived;
    std::unique_ptr<game::ScriptableEvent<>> levelReady, levelStarted, tapToStart, nextLevel, tryAgain, pill,
        reviveRewarded;
    std::unique_ptr<game::BoolScriptableEvent> levelOver;
    int levelOverTrue = 0, levelOverFalse = 0;
    void OnLevelOver(bool won) { ++(won ? levelOverTrue : levelOverFalse); }
};

}  // namespace testing_support
