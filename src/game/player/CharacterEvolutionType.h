#pragma once
// One evolution form of a monster model: a child object of the model carrying the form's
// parts, a descendant named "Weapon Pos" and one named "Combat Particle Spawn Pos".
#include <memory>
#include <string>

#include "platform/loop/MonoBehaviour.h"

namespace engine {
class AudioClip;
}

namespace game {

class CharacterEvolutionType : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(CharacterEvolutionType)
    // Played on a win (may be empty).
    std::shared_ptr<engine::AudioClip> endWinRoar;
    // The form's display name, shown by the fight screen.
    std::string t_name;
    // Standing height of the form at scale 1 (metres): the run camera frames the monster by it.
    float framingHeight = 0.f;
    const std::string& CharacterName() const { return t_name; }
};

}  // namespace game
