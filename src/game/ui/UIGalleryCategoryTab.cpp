/*
 * Shows a category's label and colour on a toggle and passes on only the switch to on, through
 * Active. Select goes through the toggle as well, so code and taps reach the listeners by the same
 * path.
 */
#include "game/ui/UIGalleryCategoryTab.h"

#include "game/meta/MetaAssets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game {

void UIGalleryCategoryTab::SetCategory(UnlockableType type) {
    Category = type;
    MetaAssets* catalogue = MetaAssets::Instance();
    // The category is already stored at this point, so a tab without a label or catalogue still
    // knows its type.
    if (!catalogue || !label) return;
    for (const auto& [category, data] : catalogue->UnlockableTypes())
        if (category == type) {
            label->text = data.label;
            label->color = data.color;
        }
}

void UIGalleryCategoryTab::Select() {
    if (toggle) toggle->SetIsOn(true);
}

bool UIGalleryCategoryTab::IsOn() const { return toggle && toggle->isOn(); }

bool UIGalleryCategoryTab::Interactable() const { return toggle && toggle->interactable; }

void UIGalleryCategoryTab::SetInteractable(bool interactable) {
    if (toggle) toggle->interactable = interactable;
    // Only the alpha changes, which fades the image to a quarter while the tab is locked and keeps
    // its tint.
    if (isOnImage) isOnImage->color.a = interactable ? 1.f : 0.25f;
}

void UIGalleryCategoryTab::Awake() {
    if (toggle) toggle->onValueChanged.Add(this, &UIGalleryCategoryTab::OnToggleChanged);
}

void UIGalleryCategoryTab::OnDestroy() {
    if (toggle) toggle->onValueChanged.Remove(this, &UIGalleryCategoryTab::OnToggleChanged);
}

void UIGalleryCategoryTab::OnToggleChanged(bool on) {
    if (on) Active.Invoke();
}

}  // namespace game
