/*
 * Builds a gallery page's item buttons from a template and turns their clicks on and off. SetItems
 * replaces the whole set and fills `_buttons`, the list that EnableButtons and Buttons walk. The
 * page listens to galleryCurrentPage between OnEnable and OnDisable, and the header's handler
 * turns each change into an EnableButtons call. Neither SetItems nor OnEnable calls EnableButtons
 * itself.
 */
#include "game/ui/UIGalleryPage.h"

#include "game/meta/MetaAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void UIGalleryPage::SetRarity(ItemRarity* rarity) {
    _rarity = rarity;
    MetaAssets* catalogue = MetaAssets::Instance();
    // With no catalogue or no entry for the rarity, the title keeps its old text and colour;
    // `_rarity` has changed all the same.
    const RarityData* data = catalogue ? catalogue->GetRarity(rarity) : nullptr;
    if (rarityText && data) {
        rarityText->text = data->label;
        rarityText->color = data->titleColor;
    }
}

void UIGalleryPage::SetItems(const std::vector<MyUnlockableAsset*>& items, ButtonMode mode) {
    // The old buttons leave the layout now; their objects go at the end of the frame, their
    // portraits now (before the new buttons' portraits are made beside them).
    ReleasePortraits();
    // The loop walks a copy of the child list, so a change to itemsRoot's children cannot upset
    // the iteration.
    if (itemsRoot)
        for (engine::Transform* child : std::vector<engine::Transform*>(itemsRoot->children())) {
            child->gameObject()->SetActive(false);
            engine::Object::Destroy(child->gameObject());
        }
    _buttons.clear();
    engine::GameObject* original = itemTemplate.get();
    for (MyUnlockableAsset* item : items) {
        // Without a template or a root the page ends up with no buttons, yet Mode is still set
        // below.
        if (!original || !itemsRoot) break;
        engine::GameObject* copy = engine::Instantiate(original, itemsRoot.get());
        // A null item still gets a button, named "GalleryItem_Empty".
        copy->name = std::string(kItemObjectPrefix) + (item ? item->name : std::string("Empty"));
        auto* button = copy->GetComponent<UIGalleryButton>();
        if (!button) continue;
        button->SetMode(mode);
        button->SetUnlockable(item);
        // Comes last, when both the mode and the item are in place.
        button->UpdateButtonState();
        _buttons.emplace_back(button);
    }
    Mode = mode;
}

void UIGalleryPage::ReleasePortraits() {
    if (!itemsRoot) return;
    // Goes by itemsRoot's children, not `_buttons`, so it also reaches buttons that SetItems did
    // not make.
    for (engine::Transform* child : itemsRoot->children())
        if (auto* button = child->gameObject()->GetComponent<UIGalleryButton>(); button && button->characterImage)
            button->characterImage->sprite = nullptr;
}

void UIGalleryPage::EnableButtons(bool enable) {
    for (auto& b : _buttons) {
        if (!b) continue;
        // Both the gallery component and the Button it refers to are switched, so the two stay in
        // step.
        b->SetEnabled(enable);
        if (b->button) b->button->SetEnabled(enable);
    }
}

std::vector<UIGalleryButton*> UIGalleryPage::Buttons() const {
    std::vector<UIGalleryButton*> out;
    // Dead references are dropped, so a position in the result may differ from the one in
    // `_buttons`.
    for (auto& b : _buttons)
        if (b) out.push_back(b.get());
    return out;
}

void UIGalleryPage::OnEnable() {
    if (galleryCurrentPage) galleryCurrentPage->AddOnValueChange(this, &UIGalleryPage::OnGalleryPageChanged);
}

void UIGalleryPage::OnDisable() {
    if (galleryCurrentPage) galleryCurrentPage->RemoveOnValueChange(this, &UIGalleryPage::OnGalleryPageChanged);
}

}  // namespace game
