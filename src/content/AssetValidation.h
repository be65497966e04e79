#pragma once
// The one validation of the authored data, run by --check-assets and at every start before
// anything is built: first every number against its sane range (before any loader can
// allocate or simulate it), then every asset's loader, then the checks that build the levels
// and the player content. Nothing escapes as an exception: each failure is one report naming
// the file, the field, what was expected and what was found.
#include <string>
#include <vector>

namespace content {

// Every report (empty when the assets are sound). Assets whose numbers are out of range are
// refused, so no later step makes them. With `verdictRoot` (the folder the assets were read
// from) a pass recorded for the same files and executable is trusted (only the player content
// and the required names are checked), and a full pass is recorded
// (content/LevelCheckVerdict.h); empty, everything runs.
std::vector<std::string> ValidateAssets(const std::string& verdictRoot = {});

}  // namespace content
