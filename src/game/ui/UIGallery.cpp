#include "game/ui/UIGallery.h"

#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "platform/core/Log.h"

namespace game {

void UIGallery::GoToCategory(UnlockableType type) {
    MetaAssets* catalogue = MetaAssets::Instance();
    if (catalogue && !catalogue->HasCategory(type)) return;
    _currentCategory = type;
    if (onCurrentTabChanged) onCurrentTabChanged->Invoke();
}

IntScriptableData* UIGallery::SelectionData(UnlockableType type) const {
    // Unwired, a category's selection is the meta save's own index value (they are the same values).
    PlayerMetaSave* save = PlayerMetaSave::Instance();
    switch (type) {
        case UnlockableType::Land:
            return selectedLandCharacterData ? selectedLandCharacterData : save ? save->equippedLandCharacterIndex : nullptr;
        case UnlockableType::Water:
            return selectedWaterCharacterData ? selectedWaterCharacterData : save ? save->equippedWaterCharacterIndex : nullptr;
        case UnlockableType::Sky:
            return selectedSkyCharacterData ? selectedSkyCharacterData : save ? save->equippedSkyCharacterIndex : nullptr;
        case UnlockableType::Weapon:
            return selectedWeaponData ? selectedWeaponData : save ? save->equippedWeaponIndex : nullptr;
    }
    return nullptr;
}

MyUnlockableAsset* UIGallery::GetSelection() const {
    int category = static_cast<int>(_currentCategory);
    if (category < 0 || category > static_cast<int>(UnlockableType::Weapon)) {
        engine::Debug::LogErrorFormat("Invalid selection type {0}", category);
        return nullptr;
    }
    IntScriptableData* data = SelectionData(_currentCategory);
    MetaAssets* catalogue = MetaAssets::Instance();
    if (!data || !catalogue) return nullptr;
    const auto& items = catalogue->GetUnlockables(_currentCategory);
    int index = data->Value();
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)];
}

}  // namespace game
