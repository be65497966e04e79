/*
 * Keeps the unlock button's visibility and colour in step with the price, the balance and the
 * page's locked items, and passes a click on to the gallery. Changes of price and balance both end
 * in UpdateButton, which works everything out afresh. The balance is listened to from Awake, the
 * price from SetCost.
 */
#include "game/ui/UIGalleryRandomUnlockButton.h"

#include "game/ads/NativeAdManger.h"
#include "game/meta/MetaAssets.h"
#include "game/ui/IntDataText.h"
#include "game/ui/UIGallery.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void UIGalleryRandomUnlockButton::SetCost(IntDataAccessor* cost) {
    // The old price is let go before the new one is stored; otherwise it would go on calling this
    // button.
    if (_cost) _cost->RemoveOnValueChange(this, &UIGalleryRandomUnlockButton::OnValueChanged);
    _cost = cost;
    if (_cost) _cost->AddOnValueChange(this, &UIGalleryRandomUnlockButton::OnValueChanged);
    if (costText) costText->SetAccessor(_cost);
    UpdateButton();
}

bool UIGalleryRandomUnlockButton::HasLockedItems() const {
    UIGallery* gallery = UIGallery::Instance();
    MetaAssets* catalogue = metaAssets ? metaAssets : MetaAssets::Instance();
    if (!gallery || !catalogue || !gallery->CurrentRarity()) return false;
    return !catalogue->GetLockedItems(gallery->CurrentCategory(), gallery->CurrentRarity()).empty();
}

// False while either the price or the balance is unset; a balance equal to the price is enough.
bool UIGalleryRandomUnlockButton::CanAfford() const { return _cost && money && money->Value() >= _cost->Value(); }

void UIGalleryRandomUnlockButton::OnClick() {
    if (!CanAfford()) {
        if (NativeAdManger* ads = NativeAdManger::Instance()) ads->PopTip(kNotEnoughGems);
        return;
    }
    if (UIGallery* gallery = UIGallery::Instance()) gallery->UnlockRandomItemOnCurrentPage();
}

void UIGalleryRandomUnlockButton::UpdateButton() {
    // Until SetCost has supplied a price, the button's object is left as it is.
    if (!button || !_cost) return;
    // A short balance changes only the colour, never the visibility, so OnClick can still show its
    // tip.
    button->gameObject()->SetActive(HasLockedItems());
    if (countText) countText->color = CanAfford() ? engine::Color::White() : kShortColor;
}

void UIGalleryRandomUnlockButton::Awake() {
    if (button) button->onClick.Add(this, &UIGalleryRandomUnlockButton::OnClick);
    if (money) money->AddOnValueChange(this, &UIGalleryRandomUnlockButton::OnValueChanged);
    UpdateButton();
}

void UIGalleryRandomUnlockButton::OnDestroy() {
    if (money) money->RemoveOnValueChange(this, &UIGalleryRandomUnlockButton::OnValueChanged);
    // The accessor belongs to the catalogue and can outlive this component, so it must not keep
    // the callback.
    if (_cost) _cost->RemoveOnValueChange(this, &UIGalleryRandomUnlockButton::OnValueChanged);
}

}  // namespace game
