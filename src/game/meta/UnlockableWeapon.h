#pragma once
// A weapon of the gallery; its model is a template named in the data, built by content.
#include "game/meta/MyUnlockableAsset.h"

namespace engine {
class GameObject;
}

namespace game {

class UnlockableWeapon : public MyUnlockableAsset {
public:
    const char* TypeName() const override { return "UnlockableWeapon"; }

    std::string weaponTemplate;  // template name, "Weapon_<asset name>"
    float unlockModelBrightness = 1.f;

    // The model template (null when content has not registered it).
    engine::GameObject* WeaponTemplate() const;
    const std::string& WeaponTemplateName() const { return weaponTemplate; }
    float UnlockModelBrightness() const { return unlockModelBrightness; }
};

}  // namespace game
