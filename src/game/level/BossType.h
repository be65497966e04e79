#pragma once
// One enemy kind: a child object of the enemy, one per kind.
#include <string>

#include "platform/loop/MonoBehaviour.h"

namespace game {

class CharacterType;

class BossType : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(BossType)
    ENGINE_REFERENCES(engine::MonoBehaviour, endPunchCamTarget, stunFX)
    float timeBetweenAttacks = 2.f;
    // The point the final-punch camera follows and looks at.
    engine::Ref<engine::Transform> endPunchCamTarget;
    // Supplies the enemy's name and name colour on the fight screen.
    CharacterType* baseCharacterType = nullptr;
    // The kind's own name on its health bar; empty: the base character's (which may be the
    // player's own monster, so every kind has one).
    std::string displayName;
    engine::Ref<engine::GameObject> stunFX;
    // Standing height as built (metres).
    float standingHeight = 0.f;
};

}  // namespace game
