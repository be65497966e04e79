#pragma once
// The weapon in the monster's hand (the holder, kept on the current form's "Weapon Pos" by its
// follow component), and the weapon pickups lying on some levels' tracks.
#include <string>
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class FollowTarget;
class UnlockableWeapon;

class Weapon : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(Weapon)
    ENGINE_REFERENCES(engine::MonoBehaviour, _weapon, weaponTypes, followTarget, pickUpFX)
    engine::Ref<engine::GameObject> _weapon;
    IntScriptableData* currentLevel = nullptr;
    std::vector<engine::Ref<engine::GameObject>> weaponTypes;
    engine::Ref<FollowTarget> followTarget;
    bool isWeaponPickup = false;
    std::string weaponType;
    engine::Ref<engine::GameObject> pickUpFX;

    UnlockableWeapon* WeaponData() const { return _weaponData; }
    // Records the definition without spawning its model (a hidden holder keeps what it was given).
    void SetWeaponData(UnlockableWeapon* weapon) { _weaponData = weapon; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void SetWeaponAsset(UnlockableWeapon* weapon);
    void SetPickupType();
    void SwapWeapon(const std::string& newWeaponType);

    // Whether a pickup stays on the level with this index (0-based) and frequency.
    static bool PickupStaysOnLevel(int levelIndex, int weaponFrequency);

private:
    void ShowPickUpFX();
    UnlockableWeapon* _weaponData = nullptr;
};

}  // namespace game
