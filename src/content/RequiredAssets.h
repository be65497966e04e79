#pragma once
// The assets the game looks up by name. A missing one does not stop a scene from building (the
// lookups fall back or log), so the asset check names it instead: a build that ships without one
// fails the check rather than playing without it.
#include <string>
#include <vector>

namespace content {

const std::vector<std::string>& RequiredAssetNames();
// Adds an error for each required asset the registry does not declare.
void ValidateRequiredAssets(std::vector<std::string>& errors);

}  // namespace content
