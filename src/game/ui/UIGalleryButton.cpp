/*
 * Ties one catalogue item to the panels, colours and click action of a gallery button.
 * SetUnlockable swaps the listeners to the new item, caches its index and price, and redraws.
 * Later changes to the unlock, video count, balance, selection or video service come back to
 * UpdateButtonState, which reads the state afresh instead of using the value passed in. The mode
 * decides whether a priced item can be bought here, and changing it redraws nothing, so set it
 * before SetUnlockable or call UpdateButtonState afterwards.
 */
#include "game/ui/UIGalleryButton.h"

#include <fmt/format.h>

#include "game/meta/MetaAssets.h"
#include "game/ui/SpriteLibrary.h"
#include "game/ui/UIGallery.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// "N0": thousands separated by commas.
std::string Thousands(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to be written form whole groups of three. For
        // 1234567 that is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
}  // namespace

std::string UIGalleryButton::PlacementId() const {
    // The format is a field, not a constant, so fmt can only check it at run time. With the
    // default format, an item named Abc gives WatchSkinVideo:Abc.
    return _unlockable ? fmt::format(fmt::runtime(placementIdFormat), _unlockable->name) : std::string();
}

bool UIGalleryButton::IsSelected() const {
    UIGallery* gallery = UIGallery::Instance();
    return _unlockable && gallery && gallery->SelectedIndex(_unlockable->type) == _characterIndex;
}

bool UIGalleryButton::VideoAvailable() const {
    return IsSameLiveService(_rvService) && _rvService->isRewardedVideoAdAvailable();
}

bool UIGalleryButton::IsClickable() const {
    // The selected item is refused first, so an owned item is clickable only while another one is
    // selected. Locked items then depend on their unlock mode: with a price of 500, a balance of
    // 500 is enough on a buy page and 499 is not.
    if (!_unlockable || IsSelected()) return false;
    if (_unlockable->IsUnlocked()) return true;
    switch (_unlockable->unlockMode) {
        case AssetUnlockMode::RewardVideo:
            // Once the watched count reaches the required count the button stays off until the
            // item itself reports that it is unlocked.
            return VideoAvailable() && _unlockable->watchedRv.Value() < _unlockable->rvCountToUnlock;
        case AssetUnlockMode::Price: return _mode == ButtonMode::Buy && money && money->Value() >= price;
        case AssetUnlockMode::IAP: return false;
    }
    return false;
}

bool UIGalleryButton::IsHighlighted() const { return highlight && highlight->activeSelf(); }

void UIGalleryButton::SetIsHighlighted(bool on) {
    if (highlight) highlight->SetActive(on);
}

int UIGalleryButton::ShownPanel() const {
    // Looks at each panel's own active flag, so the answer holds even while the page around the
    // button is hidden.
    for (size_t i = 0; i < pricePanels.size(); ++i)
        if (pricePanels[i] && pricePanels[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

void UIGalleryButton::SetUnlockable(MyUnlockableAsset* item) {
    // Must run before _unlockable changes, because it unsubscribes from the item still stored
    // there.
    DropListeners();
    _unlockable = item;
    if (!item) {
        UpdateButtonState();
        return;
    }
    item->isUnlocked.AddOnValueChange(this, &UIGalleryButton::OnUnlockedChanged);
    if (item->unlockMode == AssetUnlockMode::RewardVideo)
        item->watchedRv.AddOnValueChange(this, &UIGalleryButton::OnIntChanged);
    MetaAssets* catalogue = MetaAssets::Instance();
    _characterIndex = catalogue ? catalogue->GetIndex(item) : -1;
    if (characterImage) {
        characterImage->sprite = SpriteLibrary::Find(item->Icon());
        characterImage->color = item->IconColor();
    }
    price = item->Price();
    if (UIGallery* gallery = UIGallery::Instance())
        gallery->AddSelectionListener(
            item->type, engine::Callback<MyUnlockableAsset*, int>(this, &UIGalleryButton::OnSelectionChanged));
    UpdateButtonState();
}

void UIGalleryButton::DropListeners() {
    if (money) money->RemoveOnValueChange(this, &UIGalleryButton::OnIntChanged);
    if (_unlockable) {
        _unlockable->isUnlocked.RemoveOnValueChange(this, &UIGalleryButton::OnUnlockedChanged);
        _unlockable->watchedRv.RemoveOnValueChange(this, &UIGalleryButton::OnIntChanged);
    }
    if (UIGallery* gallery = UIGallery::Instance())
        gallery->RemoveSelectionListener(
            engine::Callback<MyUnlockableAsset*, int>(this, &UIGalleryButton::OnSelectionChanged));
    // The balance does not belong to the item, so its listener is put back after the removal above
    // and survives a change of item.
    if (money) money->AddOnValueChange(this, &UIGalleryButton::OnIntChanged);
}

void UIGalleryButton::ApplyColors(bool unlocked, bool selected) {
    if (!button) return;
    engine::Color icon = _unlockable ? _unlockable->IconColor() : engine::Color::White();
    if (selected) {
        // The selected item is not clickable, so the disabled colour is what marks it. An owned,
        // unselected item needs no colour here because its button is enabled.
        button->colors.disabledColor = currentSelectionBackgroundColor;
    } else if (!unlocked && _mode == ButtonMode::Buy) {
        button->colors.disabledColor = _defaultDisabledColor;
    } else if (!unlocked) {
        button->colors.disabledColor = lockedBackgroundColor;
        // Outside buy pages a locked item's portrait is tinted with the locked colour, while buy
        // pages keep the item's own colour.
        icon = lockedSpriteColor;
    }
    if (characterImage) characterImage->color = icon;
}

void UIGalleryButton::UpdateButtonState() {
    if (!_unlockable) {
        if (button) button->interactable = false;
        for (auto& panel : pricePanels)
            if (panel) panel->SetActive(false);
        return;
    }
    const bool unlocked = _unlockable->IsUnlocked(), selected = IsSelected();
    const AssetUnlockMode mode = _unlockable->unlockMode;
    // The order must match the Panel enum, since the position is the panel index. The conditions
    // exclude one another, so at most one is true; a locked, priced item gives panel 0 in Random
    // mode and panel 4 in Buy mode.
    const bool shown[kPanelCount] = {
        _mode == ButtonMode::Random && !unlocked && mode == AssetUnlockMode::Price,
        unlocked && !selected,
        unlocked && selected,
        !unlocked && mode == AssetUnlockMode::RewardVideo,
        _mode == ButtonMode::Buy && !unlocked && mode == AssetUnlockMode::Price,
        !unlocked && mode == AssetUnlockMode::IAP,
    };
    for (size_t i = 0; i < pricePanels.size() && i < kPanelCount; ++i)
        if (pricePanels[i]) pricePanels[i]->SetActive(shown[i]);
    const bool clickable = IsClickable();
    if (button) button->interactable = clickable;
    if (mode == AssetUnlockMode::RewardVideo && rvCountText)
        rvCountText->text = fmt::format("{0}/{1}", _unlockable->watchedRv.Value(), _unlockable->rvCountToUnlock);
    if (mode == AssetUnlockMode::Price && priceText) priceText->text = Thousands(price);
    ApplyColors(unlocked, selected);

    // Tell the video service once per period in which a video offer is on screen.
    if (!isActiveAndEnabled() || unlocked || mode != AssetUnlockMode::RewardVideo) return;
    _informedOffered = false;
    const bool visible = gameObject()->activeInHierarchy();
    // Only the change from not offered to offered is reported, so repeated refreshes while the
    // offer stays up send nothing more. The placement counts as offered only when the button is
    // both visible and clickable.
    if (visible && clickable && !_prevButtonState && IsSameLiveService(_rvService)) {
        _rvService->InformAdVideoSuggested(PlacementId());
        _informedOffered = true;
    }
    _prevButtonState = visible && clickable;
}

void UIGalleryButton::OnButtonClick() {
    if (!_unlockable) return;
    UIGallery* gallery = UIGallery::Instance();
    if (_unlockable->IsUnlocked()) {
        if (gallery) gallery->Select(_unlockable->type, _characterIndex);
    } else if (_unlockable->unlockMode == AssetUnlockMode::RewardVideo) {
        _informedOffered = false;
        if (button) button->interactable = false;
        MyUnlockableAsset* item = _unlockable;  // catalogue entries live for the process
        // The callback captures the item and not this button, so the view is credited to the right
        // item even if the button has since been given another one or destroyed.
        if (IsSameLiveService(_rvService))
            _rvService->ShowRewardedVideo(PlacementId(),
                                          [item] { item->watchedRv.SetValue(item->watchedRv.Value() + 1); });
    } else if (_unlockable->unlockMode == AssetUnlockMode::Price && _mode == ButtonMode::Buy) {
        if (gallery) gallery->Buy(_unlockable);
    }
    UpdateButtonState();
}

void UIGalleryButton::Awake() {
    if (button) {
        _defaultDisabledColor = button->colors.disabledColor;
        button->onClick.Add(this, &UIGalleryButton::OnButtonClick);
    }
    _rvService = ServiceProvider<IRewardedVideoService>::Value();
    if (money) money->AddOnValueChange(this, &UIGalleryButton::OnIntChanged);
}

void UIGalleryButton::OnEnable() {
    // Awake must have fetched the service by now. The flag keeps a repeated enable from
    // registering this listener twice.
    if (IsSameLiveService(_rvService) && !_listeningToService) {
        _rvService->AddListener(this);
        _listeningToService = true;
    }
    if (gameObject()->activeInHierarchy()) UpdateButtonState();
}

void UIGalleryButton::OnDisable() {
    _informedOffered = false;
    // Forgetting the last state lets the offer be reported again when the button is next shown.
    _prevButtonState = false;
    if (_listeningToService && IsSameLiveService(_rvService)) _rvService->RemoveListener(this);
    _listeningToService = false;
}

void UIGalleryButton::OnDestroy() {
    OnDisable();
    DropListeners();
    // DropListeners has just subscribed to the balance again, so this last removal is needed to
    // leave no callback to a destroyed button.
    if (money) money->RemoveOnValueChange(this, &UIGalleryButton::OnIntChanged);
}

void UIGalleryButton::OnRewardedVideoAdShowingChanged(bool) {
    if (isActiveAndEnabled()) Refresh();
}

void UIGalleryButton::OnRewardedVideoAvailabilityChanged(bool) {
    if (isActiveAndEnabled()) Refresh();
}

}  // namespace game
