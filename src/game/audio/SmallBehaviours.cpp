/*
 * Sets an object's active state in Awake; an empty platform list deactivates it everywhere.
 */
#include "game/audio/SmallBehaviours.h"

#include <algorithm>

namespace game {

void EnableOnPlatforms::Awake() {
    bool here = std::find(platforms.begin(), platforms.end(), engine::Application::platform()) != platforms.end();
    gameObject()->SetActive(here);
}

}  // namespace game
