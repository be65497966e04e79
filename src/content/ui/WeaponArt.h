#pragma once
// The gallery portraits of the catalogue's weapons ("Icon_Club" .. "Icon_FlameSword"), drawn in
// code and registered with the sprite library.
namespace content::weapon_art {

void RegisterWeaponSprites();

}  // namespace content::weapon_art
