#pragma once
// The gallery (shop) of monsters and weapons. The level flow reaches it for two things: opening
// the category of the current environment and reading the selected item of the shown category.
#include "game/foundation/Singletons.h"
#include "game/meta/MetaTypes.h"

namespace game {

class MyUnlockableAsset;

class UIGallery : public MonoSingleton<UIGallery> {
public:
    ENGINE_TYPE_NAME(UIGallery)
    void GoToCategory(UnlockableType type);
    UnlockableType CurrentCategory() const { return _currentCategory; }
    // The selected (equipped) item of the shown category, or null.
    MyUnlockableAsset* GetSelection() const;

private:
    UnlockableType _currentCategory = UnlockableType::Land;
};

}  // namespace game
