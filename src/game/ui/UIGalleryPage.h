#pragma once
// One rarity of a gallery category: its title in the rarity's colour and one button per item.
// Only the visible page's buttons take clicks: while enabled the page follows the gallery's
// current page and enables its buttons when it is that page.
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "game/ui/UIGalleryButton.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class ItemRarity;
class MyUnlockableAsset;

class UIGalleryPage : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIGalleryPage)
    ENGINE_REFERENCES(engine::MonoBehaviour, _buttons, rarityText, itemsRoot, itemTemplate)
    // Item buttons are named after their item ("GalleryItem_Zilla"), for tests and the autopilot.
    static constexpr const char* kItemObjectPrefix = "GalleryItem_";
    ItemRarity* _rarity = nullptr;
    std::vector<engine::Ref<UIGalleryButton>> _buttons;
    engine::Ref<engine::Text> rarityText;
    engine::Ref<engine::Transform> itemsRoot;
    engine::Ref<engine::GameObject> itemTemplate;  // holds a UIGalleryButton
    IntScriptableData* galleryCurrentPage = nullptr;
    int Page = 0;
    ButtonMode Mode = ButtonMode::Random;

    ItemRarity* Rarity() const { return _rarity; }
    void SetRarity(ItemRarity* rarity);
    void SetItems(const std::vector<MyUnlockableAsset*>& items, ButtonMode mode);
    void EnableButtons(bool enable);
    // Lets go of the buttons' portraits now (the page or its buttons are about to go).
    void ReleasePortraits();
    std::vector<UIGalleryButton*> Buttons() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGalleryPageChanged(int page) { EnableButtons(page == Page); }
};

}  // namespace game
