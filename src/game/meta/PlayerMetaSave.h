#pragma once
// The player's meta choices: the equipped monster of each environment, the equipped weapon,
// and the next monster and weapon the unlock-progression screens work towards. Six
// persistent integers, kept valid against the catalogue's unlock state.
#include "game/foundation/ScriptableData.h"
#include "game/meta/MetaAssets.h"

namespace game {

class PlayerMetaSave : public engine::Asset {
public:
    const char* TypeName() const override { return "PlayerMetaSave"; }

    MetaAssets* metaAssets = nullptr;
    IntScriptableData* nextUnlockableCharacterIndex = nullptr;
    IntScriptableData* nextUnlockableWeaponIndex = nullptr;
    IntScriptableData* equippedLandCharacterIndex = nullptr;
    IntScriptableData* equippedWaterCharacterIndex = nullptr;
    IntScriptableData* equippedSkyCharacterIndex = nullptr;
    IntScriptableData* equippedWeaponIndex = nullptr;  // -1: none

    // The initialised record (null before Initialize).
    static PlayerMetaSave* Instance();

    // Once per process, right after the catalogue's Initialize.
    void Initialize();
    void Reset();

    IntScriptableData* NextUnlockableCharacterIndex() const { return nextUnlockableCharacterIndex; }
    IntScriptableData* NextUnlockableWeaponIndex() const { return nextUnlockableWeaponIndex; }
    // The next locked entry in catalogue order, or null. A search that runs off the end
    // yields null once and starts again from the first entry on the next call.
    CharacterType* NextUnlockableCharacter();
    UnlockableWeapon* NextUnlockableWeapon();
    // Skip the current target (taken or declined on the progression screen).
    void GoToNextUnlockableCharacter();
    void GoToNextUnlockableWeapon();

    CharacterType* EquippedLandCharacter() const;
    CharacterType* EquippedWaterCharacter() const;
    CharacterType* EquippedSkyCharacter() const;
    // The equipped monster of an environment.
    CharacterType* EquippedCharacter(EnvironmentType environment) const;
    UnlockableWeapon* EquippedWeapon() const;
    void SetEquippedWeapon(const UnlockableWeapon* weapon);

    void FindNextLockedCharacterIndex();
    void FindNextLockedWeaponIndex();
    void CheckEquipment();
    void CheckEquipIndex(const std::vector<MyUnlockableAsset*>& list, IntScriptableData* indexValue, int defaultValue);

private:
    IntScriptableData* EquippedIndexOf(EnvironmentType environment) const;
    template <class T>
    static void FindNextLocked(const std::vector<T*>& list, IntScriptableData* index, bool skipAlwaysUnlocked);
};

}  // namespace game
