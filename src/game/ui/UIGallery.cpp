#include "game/ui/UIGallery.h"

#include "game/meta/CharacterType.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/meta/UnlockableWeapon.h"

namespace game {

void UIGallery::GoToCategory(UnlockableType type) { _currentCategory = type; }

MyUnlockableAsset* UIGallery::GetSelection() const {
    PlayerMetaSave* save = PlayerMetaSave::Instance();
    if (!save) return nullptr;
    switch (_currentCategory) {
        case UnlockableType::Land: return save->EquippedLandCharacter();
        case UnlockableType::Water: return save->EquippedWaterCharacter();
        case UnlockableType::Sky: return save->EquippedSkyCharacter();
        case UnlockableType::Weapon: return save->EquippedWeapon();
    }
    return nullptr;
}

}  // namespace game
