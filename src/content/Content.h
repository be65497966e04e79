#pragma once
// The game's content: asset types, layers, templates and the two scenes (boot at build index 0,
// main at index 1).
#include <string>
#include <vector>

namespace content {

// Everything the asset loader and the scenes need, before the assets are read.
void RegisterAll();
void RegisterAssetTypes();
void RegisterScenes();
// Content checks beyond the asset loader's (levels, captions); one message per failure.
// `buildLevels` false skips the checks that build every level (their pass is on record).
std::vector<std::string> Validate(bool buildLevels = true);

constexpr int kBootScene = 0;
constexpr int kMainScene = 1;

}  // namespace content
