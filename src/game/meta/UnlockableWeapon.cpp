/*
 * Looks up the weapon's model template by name; an empty name gives null.
 */
#include "game/meta/UnlockableWeapon.h"

#include "platform/core/Templates.h"

namespace game {

engine::GameObject* UnlockableWeapon::WeaponTemplate() const {
    return weaponTemplate.empty() ? nullptr : engine::Templates::TryGet(weaponTemplate);
}

}  // namespace game
