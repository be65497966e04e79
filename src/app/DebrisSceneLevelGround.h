#pragma once
// --debris-scene --ground level:N: the ground colliders level N builds (the boxes along its
// road, cloud path, kerbs and lawns), as boxes in the level's coordinates.
#include <string>
#include <vector>

#include "platform/debris_scene/SceneLayout.h"

namespace app {

// False with `error` set when there is no level N or it has no ground colliders (a water level).
bool LevelGroundBoxes(int levelNumber, std::vector<debris_scene::GroundBox>& boxes, std::string& error);

}  // namespace app
