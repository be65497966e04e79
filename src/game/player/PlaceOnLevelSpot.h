#pragma once
// Moves its object onto a named point of the level the game state machine spawned (the enemy
// onto the arena's "EnemySpot"), once the level exists.
#include <string>

#include "platform/loop/MonoBehaviour.h"

namespace game {

class PlaceOnLevelSpot : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(PlaceOnLevelSpot)
    std::string spotName = "EnemySpot";
    void Start() override;
    // True when the spot was found and the object moved there.
    bool Place();
};

}  // namespace game
