#pragma once
// The gallery (shop) of monsters and weapons. The level flow reaches it for two things: opening
// the category of the current environment and reading the selected item of the shown category.
// The selection of each category is the meta save's index value of that category.
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/foundation/Singletons.h"
#include "game/meta/MetaTypes.h"

namespace game {

class MyUnlockableAsset;

class UIGallery : public MonoSingleton<UIGallery> {
public:
    ENGINE_TYPE_NAME(UIGallery)
    IntScriptableData* selectedLandCharacterData = nullptr;
    IntScriptableData* selectedWaterCharacterData = nullptr;
    IntScriptableData* selectedSkyCharacterData = nullptr;
    IntScriptableData* selectedWeaponData = nullptr;
    // Raised whenever a category is opened.
    ScriptableEvent<>* onCurrentTabChanged = nullptr;

    // Opens the category (nothing when the catalogue has no such category).
    void GoToCategory(UnlockableType type);
    UnlockableType CurrentCategory() const { return _currentCategory; }
    // The item at the selected index of the shown category, or null.
    MyUnlockableAsset* GetSelection() const;

private:
    IntScriptableData* SelectionData(UnlockableType type) const;
    UnlockableType _currentCategory = UnlockableType::Land;
};

}  // namespace game
