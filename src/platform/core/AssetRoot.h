#pragma once
// Where the game's data folder is, found when the game runs (never compiled in), so a build, an
// installed copy and a copy moved to another folder all find their own assets.
#include <string>
#include <vector>

namespace engine {

// The folder the running executable sits in ("" when it cannot be told).
std::string ExecutableDir();

// The places looked at, in order: $MEGASTOMP_ASSETS (an explicit choice wins), `assets` beside
// the executable (the build tree and a portable copy), `../share/megastomp/assets` from the
// executable (an installed copy).
std::vector<std::string> AssetRootCandidates();

// The first candidate that is a folder; "" when none is.
std::string FindAssetRoot();

}  // namespace engine
