#pragma once
// The model component of a monster (the root of its template): its evolution forms in order.
#include <vector>

#include "game/player/CharacterEvolutionType.h"

namespace game {

class PlayerCharacterType : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(PlayerCharacterType)
    ENGINE_REFERENCES(engine::MonoBehaviour, characterEvolutionTypes)
    std::vector<engine::Ref<CharacterEvolutionType>> characterEvolutionTypes;
};

}  // namespace game
