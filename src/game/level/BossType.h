#pragma once
// One enemy kind: a child object of the enemy, one per kind.
#include "platform/loop/MonoBehaviour.h"

namespace game {

class CharacterType;

class BossType : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(BossType)
    float timeBetweenAttacks = 2.f;
    // The point the final-punch camera follows and looks at.
    engine::Ref<engine::Transform> endPunchCamTarget;
    // Supplies the enemy's name and name colour on the fight screen.
    CharacterType* baseCharacterType = nullptr;
    engine::Ref<engine::GameObject> stunFX;
    // Standing height as built (metres).
    float standingHeight = 0.f;
};

}  // namespace game
