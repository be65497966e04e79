/*
 * Keeps six saved integers pointing at usable catalogue entries: two unlock targets and four
 * equipped choices. Initialize registers them with the save, then searches and checks run against
 * the catalogue; Reset repeats those passes from zero. Readers turn an index into an entry after a
 * range check, so a bad number yields null rather than a bad access.
 */
#include "game/meta/PlayerMetaSave.h"

#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

namespace game {
namespace {
// A function-local static is built on first use, so Instance can be called at any time and gives
// null until Initialize stores the object.
engine::Ref<PlayerMetaSave>& CurrentSave() {
    static engine::Ref<PlayerMetaSave> instance;
    return instance;
}

// A null variable and a failed read both give the fallback, so callers pass -1 where a missing
// value must fail their range check.
int ValueOr(const IntScriptableData* data, int fallback) {
    int v = fallback;
    return data && data->TryGetValue(v) ? v : fallback;
}

const std::vector<MyUnlockableAsset*>& CategoryList(const MetaAssets* catalogue, UnlockableType type) {
    // The function returns a reference, so the empty list has to outlive the call. With size 0,
    // every index fails the callers' range checks.
    static const std::vector<MyUnlockableAsset*> none;
    return catalogue ? catalogue->GetUnlockables(type) : none;
}
}  // namespace

PlayerMetaSave* PlayerMetaSave::Instance() { return CurrentSave().get(); }

void PlayerMetaSave::Initialize() {
    CurrentSave() = this;
    // The variables are registered before the searches and the equipment check below, which read
    // them and write corrected values back.
    SaveData::RegisterSavedDataBank<int>(nextUnlockableCharacterIndex, 0);
    SaveData::RegisterSavedDataBank<int>(nextUnlockableWeaponIndex, 0);
    SaveData::RegisterSavedDataBank<int>(equippedLandCharacterIndex, 0);
    SaveData::RegisterSavedDataBank<int>(equippedWaterCharacterIndex, 0);
    SaveData::RegisterSavedDataBank<int>(equippedSkyCharacterIndex, 0);
    SaveData::RegisterSavedDataBank<int>(equippedWeaponIndex, -1);
    // Without a catalogue the three calls below return early and leave the indexes as they are.
    if (!metaAssets)
        engine::Debug::LogError("PlayerMetaSave has no catalogue: nothing to keep the indexes valid against");
    FindNextLockedCharacterIndex();
    FindNextLockedWeaponIndex();
    CheckEquipment();
}

void PlayerMetaSave::Reset() {
    for (IntScriptableData* v : {nextUnlockableCharacterIndex, nextUnlockableWeaponIndex, equippedLandCharacterIndex,
                                 equippedWaterCharacterIndex, equippedSkyCharacterIndex, equippedWeaponIndex})
        if (v) v->SetValue(0);
    FindNextLockedCharacterIndex();
    FindNextLockedWeaponIndex();
    CheckEquipment();
}

// Moves the index forward to the first entry that still counts as locked, starting at the stored
// position. An entry that is already locked stays the target, so repeated calls do not advance. A
// null entry also ends the walk.
template <class T>
void PlayerMetaSave::FindNextLocked(const std::vector<T*>& list, IntScriptableData* index, bool skipAlwaysUnlocked) {
    if (!index) return;
    const int count = static_cast<int>(list.size());
    int i = ValueOr(index, 0);
    // With five entries, a stored 3 and entries 3 and 4 unlocked, the walk ends at 5 and stores
    // it. The next call finds 5 out of range and searches again from 0.
    if (i < 0 || i >= count) i = 0;
    while (i < count && list[i] && ((skipAlwaysUnlocked && list[i]->IsAlwaysUnlocked()) || list[i]->IsUnlocked())) ++i;
    index->SetValue(i);
}

void PlayerMetaSave::FindNextLockedCharacterIndex() {
    // Characters that are always unlocked are passed over as targets; the weapon search tests only
    // IsUnlocked.
    if (metaAssets) FindNextLocked(metaAssets->unlockableCharacters, nextUnlockableCharacterIndex, true);
}

void PlayerMetaSave::FindNextLockedWeaponIndex() {
    if (metaAssets) FindNextLocked(metaAssets->weapons, nextUnlockableWeaponIndex, false);
}

CharacterType* PlayerMetaSave::NextUnlockableCharacter() {
    if (!metaAssets || metaAssets->AllCharactersUnlocked()) return nullptr;
    // The target may have been unlocked since the last call, so the search runs again before the
    // index is read.
    FindNextLockedCharacterIndex();
    int i = ValueOr(nextUnlockableCharacterIndex, -1);
    const auto& list = metaAssets->unlockableCharacters;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

UnlockableWeapon* PlayerMetaSave::NextUnlockableWeapon() {
    if (!metaAssets || metaAssets->AllWeaponsUnlocked()) return nullptr;
    FindNextLockedWeaponIndex();
    int i = ValueOr(nextUnlockableWeaponIndex, -1);
    const auto& list = metaAssets->weapons;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

void PlayerMetaSave::GoToNextUnlockableCharacter() {
    // Stepping past the last entry wraps at once: in a list of five, 4 becomes 5, and the search
    // then restarts from 0.
    if (nextUnlockableCharacterIndex)
        nextUnlockableCharacterIndex->SetValue(ValueOr(nextUnlockableCharacterIndex, 0) + 1);
    FindNextLockedCharacterIndex();
}

void PlayerMetaSave::GoToNextUnlockableWeapon() {
    if (nextUnlockableWeaponIndex) nextUnlockableWeaponIndex->SetValue(ValueOr(nextUnlockableWeaponIndex, 0) + 1);
    FindNextLockedWeaponIndex();
}

IntScriptableData* PlayerMetaSave::EquippedIndexOf(EnvironmentType environment) const {
    switch (environment) {
        case EnvironmentType::Land: return equippedLandCharacterIndex;
        case EnvironmentType::Water: return equippedWaterCharacterIndex;
        case EnvironmentType::Sky: return equippedSkyCharacterIndex;
    }
    // A value outside the three environments has no variable; EquippedCharacter then reads -1 and
    // returns null.
    return nullptr;
}

CharacterType* PlayerMetaSave::EquippedCharacter(EnvironmentType environment) const {
    const auto& list = CategoryList(metaAssets, CategoryOf(environment));
    int i = ValueOr(EquippedIndexOf(environment), -1);
    // The index is a position in this environment's category list, not in unlockableCharacters.
    // The cast gives null for a null entry or one of another type.
    return i >= 0 && i < static_cast<int>(list.size()) ? dynamic_cast<CharacterType*>(list[i]) : nullptr;
}

CharacterType* PlayerMetaSave::EquippedLandCharacter() const { return EquippedCharacter(EnvironmentType::Land); }
CharacterType* PlayerMetaSave::EquippedWaterCharacter() const { return EquippedCharacter(EnvironmentType::Water); }
CharacterType* PlayerMetaSave::EquippedSkyCharacter() const { return EquippedCharacter(EnvironmentType::Sky); }

UnlockableWeapon* PlayerMetaSave::EquippedWeapon() const {
    const auto& list = CategoryList(metaAssets, UnlockableType::Weapon);
    int i = ValueOr(equippedWeaponIndex, -1);
    return i >= 0 && i < static_cast<int>(list.size()) ? dynamic_cast<UnlockableWeapon*>(list[i]) : nullptr;
}

void PlayerMetaSave::SetEquippedWeapon(const UnlockableWeapon* weapon) {
    if (!equippedWeaponIndex) return;
    // No weapon, or no catalogue to look it up in, is stored as -1, which EquippedWeapon reads as
    // none.
    equippedWeaponIndex->SetValue(weapon && metaAssets ? metaAssets->GetIndex(weapon) : -1);
}

void PlayerMetaSave::CheckEquipment() {
    if (!metaAssets) return;
    CheckEquipIndex(metaAssets->GetUnlockables(UnlockableType::Land), equippedLandCharacterIndex, 0);
    CheckEquipIndex(metaAssets->GetUnlockables(UnlockableType::Water), equippedWaterCharacterIndex, 0);
    CheckEquipIndex(metaAssets->GetUnlockables(UnlockableType::Sky), equippedSkyCharacterIndex, 0);
    CheckEquipIndex(metaAssets->GetUnlockables(UnlockableType::Weapon), equippedWeaponIndex, 0);
}

// Keeps a choice that is in range and unlocked; otherwise equips the first unlocked entry of the
// list, or defaultValue when none is unlocked. A stored 7 in a list of five is replaced this way.
void PlayerMetaSave::CheckEquipIndex(const std::vector<MyUnlockableAsset*>& list, IntScriptableData* indexValue,
                                     int defaultValue) {
    if (!indexValue) return;
    int i = ValueOr(indexValue, -1);
    if (i >= 0 && i < static_cast<int>(list.size()) && list[i] && list[i]->IsUnlocked()) return;
    for (MyUnlockableAsset* item : list) {
        if (item && item->IsUnlocked()) {
            // GetIndex must agree with the entry's position in the category list, because the
            // readers use the stored number as that position.
            indexValue->SetValue(metaAssets ? metaAssets->GetIndex(item) : defaultValue);
            return;
        }
    }
    indexValue->SetValue(defaultValue);
}

}  // namespace game
