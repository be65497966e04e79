/*
 * Copies the position and rotation of a named object in the spawned level onto this one, at Start
 * or on a later call to Place.
 */
#include "game/player/PlaceOnLevelSpot.h"

#include "game/audio/TransformExtensions.h"
#include "game/level/GameManager.h"
#include "platform/core/Log.h"

namespace game {

void PlaceOnLevelSpot::Start() {
    if (!Place()) engine::Debug::LogWarningFormat("'{0}' found no '{1}' in the level", gameObject()->name, spotName);
}

bool PlaceOnLevelSpot::Place() {
    GameManager* gm = GameManager::instance();
    // Start tries once and only logs a failure, so nothing retries by itself.
    if (!gm || !gm->levelModule) return false;
    engine::Transform* spot = TransformExtensions::FindDeepChild(gm->levelModule->transform(), spotName);
    if (!spot) return false;
    transform()->SetPositionAndRotation(spot->position(), spot->rotation());
    return true;
}

}  // namespace game
