#pragma once
// megastomp --headless --debris-scene: the debris benchmark scene built on the game's own
// destruction layer (or, with --physics reference, in plain Bullet), one fixed step a frame,
// printing one key=value summary line and writing per-step CSV files.
#include <string>

#include "platform/debris_scene/SceneLayout.h"

namespace app {

struct DebrisSceneOptions {
    bool enabled = false;
    debris_scene::SceneSettings scene;
    std::string physics = "game";  // game | reference
    std::string budget = "game";   // game | none | cap=N
    std::string ground = "box";    // box | level:N
    std::string out;               // CSV prefix; none when empty
};

// True when `flag` belongs to the mode (it and its value, if any, are then consumed).
bool IsDebrisSceneFlag(const std::string& flag);
bool ParseDebrisSceneFlag(int argc, char** argv, int& i, DebrisSceneOptions& out, std::string& error);
// Checks the flags together; false with `error` set when they do not make a scene.
bool ValidateDebrisScene(const DebrisSceneOptions& options, std::string& error);

// Runs the scene and returns the process exit code. The game's assets are loaded.
int RunDebrisScene(const DebrisSceneOptions& options);

}  // namespace app
