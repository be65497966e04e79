#pragma once
// A playable monster of the gallery. Its model (the monster template with its evolution
// forms) and its barrel design are templates named in the data and built by content.
#include "game/meta/MyUnlockableAsset.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterType : public MyUnlockableAsset {
public:
    const char* TypeName() const override { return "CharacterType"; }

    engine::Color nameTagColor = engine::Color::White();
    std::string skin;              // template name of the monster model, "Monster_<asset name>"
    std::string progressionEmpty;  // sprite names of the unlock gauge
    std::string progressionFill;
    float progressionModelBrightness = 1.f;
    engine::Vector3 progressionModelCameraPosition{0.f, 2.8f, 2.5f};
    EnvironmentType environmentType = EnvironmentType::Land;
    std::string firstEvolutionIcon;  // sprite names
    std::string secondEvolutionIcon;
    std::string thirdEvolutionIcon;
    bool changeBarrelDesign = false;
    std::string barrelTemplate;  // template name used instead of the default barrel
    bool walkOnWater = false;

    const engine::Color& NameTagColor() const { return nameTagColor; }
    // The model template (null when content has not registered it); the player code reads
    // its model component from it.
    engine::GameObject* Skin() const;
    const std::string& SkinTemplateName() const { return skin; }
    const std::string& ProgressionEmpty() const { return progressionEmpty; }
    const std::string& ProgressionFill() const { return progressionFill; }
    float ProgressionModelBrightness() const { return progressionModelBrightness; }
    const engine::Vector3& ProgressionModelCameraPosition() const { return progressionModelCameraPosition; }
    EnvironmentType GetEnvironmentType() const { return environmentType; }
    const std::string& FirstEvolutionIcon() const { return firstEvolutionIcon; }
    const std::string& SecondEvolutionIcon() const { return secondEvolutionIcon; }
    const std::string& ThirdEvolutionIcon() const { return thirdEvolutionIcon; }
    bool ChangeBarrelDesign() const { return changeBarrelDesign; }
    // The barrel template (null when none is named or content has not registered it).
    engine::GameObject* BarrelTemplate() const;
    const std::string& BarrelTemplateName() const { return barrelTemplate; }
    bool WalkOnWater() const { return walkOnWater; }
};

}  // namespace game
