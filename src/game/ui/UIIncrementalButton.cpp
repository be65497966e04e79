/*
 * Runs one upgrade button: it picks the gems, video or free panel, handles the click and takes the
 * step. UpdateButtonState redraws everything from the upgrade, the balance and the video service,
 * and the listeners bound in Awake call it whenever one of these changes. Gem and free steps are
 * taken within the click, while a video's step waits for OnRewardedVideoAdRewarded.
 * `_prevButtonState` remembers whether the video offer was already on screen, so redraws do not
 * report it again.
 */
#include "game/ui/UIIncrementalButton.h"

#include <fmt/format.h>

#include "game/ui/SpriteLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/loop/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
// "N0": thousands separated by commas, no decimals.
std::string N0(int value) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets them before
        // the 2 and the 5. The `i > 0` test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
}  // namespace

int UIIncrementalButton::Balance() const {
    int balance = 0;
    // With no wallet the balance counts as 0.
    if (money) money->TryGetValue(balance);
    return balance;
}

bool UIIncrementalButton::Visible() const { return gameObject()->activeInHierarchy(); }

bool UIIncrementalButton::CanBuy() const { return _incremental && Balance() >= _incremental->Price(); }

bool UIIncrementalButton::IsClickable() const {
    // Force-disabling wins over everything, even a free step.
    if (!_incremental || _forceDisabled) return false;
    if (_isFree || CanBuy()) return true;
    IRewardedVideoService* service = Service();
    // Reached only when gems fall short: the button then depends on a video being available.
    return service && service->isRewardedVideoAdAvailable();
}

void UIIncrementalButton::SetIsFree(bool value) {
    _isFree = value;
    // Listeners hear of the change before the panels are redrawn, but `_isFree` already holds the
    // new value.
    onFreeChanged.Invoke(value);
    UpdateButtonState();
}

void UIIncrementalButton::SetForceDisabled(bool value) {
    _forceDisabled = value;
    UpdateButtonState();
}

void UIIncrementalButton::SetIncremental(IncrementalDataBase* incremental) {
    _incremental = incremental;
    if (incremental) {
        if (incrementalName) incrementalName->text = incremental->DisplayName();
        if (incrementalIcon) {
            // An icon that is not found leaves the previous sprite, though the colour still
            // changes.
            if (auto sprite = SpriteLibrary::Find(incremental->Icon())) incrementalIcon->sprite = sprite;
            incrementalIcon->color = incremental->IconColor();
        }
    }
    // Set afresh for the new upgrade, so OnMoneyChanged does not compare with the old one's price.
    _wasAffordable = CanBuy();
    UpdateButtonState();
}

std::string UIIncrementalButton::Placement() const { return _incremental ? _incremental->Placement() : std::string(); }

void UIIncrementalButton::UpdateButtonState() {
    if (!_incremental) {
        if (button) button->interactable = false;
        Show(gemsPanel, false);
        Show(freeRvPanel, false);
        Show(freeUpgradePanel, false);
        return;
    }
    // Exactly one of the three panels is chosen: at a price of 100, a balance of 100 shows gems
    // and 99 shows the video, unless the step is free.
    const bool affordable = CanBuy();
    Show(gemsPanel, !_isFree && affordable);
    Show(freeRvPanel, !_isFree && !affordable);
    Show(freeUpgradePanel, _isFree);
    const bool clickable = IsClickable();
    if (button) button->interactable = clickable;
    if (incrementalPrice) incrementalPrice->text = N0(_incremental->Price());
    if (incrementalValue) incrementalValue->text = _incremental->GetFormattedValue();
    if (incrementalNextIncrease) incrementalNextIncrease->text = _incremental->GetFormattedNextIncrease();

    // The video offer is reported once each time it becomes clickable on screen.
    if (isActiveAndEnabled() && !affordable && !_isFree) {
        _informedOffered = false;
        const bool shown = Visible() && clickable;
        // Only the change from not shown to shown is reported; a redraw with the offer still up
        // passes by.
        if (shown && !_prevButtonState) {
            if (IRewardedVideoService* service = Service()) service->InformAdVideoSuggested(Placement());
            _informedOffered = true;
        }
        _prevButtonState = shown;
    }
}

void UIIncrementalButton::OnButtonClick() {
    if (!_incremental || _buying || !IsClickable()) return;
    // `_buying` covers clicks during a purchase, this one covers those later in the same frame.
    if (_lastPurchaseFrame == engine::Time::frameCount()) return;
    if (_isFree) {
        _lastPurchaseFrame = engine::Time::frameCount();
        // A free step skips both the debit and onIncrementalBought.
        _incremental->IncreaseStep();
        return;
    }
    if (CanBuy()) {
        Buy();
        return;
    }
    _informedOffered = false;
    // Blocks further clicks until the next UpdateButtonState; the step itself comes with the
    // reward.
    if (button) button->interactable = false;
    if (IRewardedVideoService* service = Service()) service->ShowRewardedVideo(Placement(), nullptr);
}

void UIIncrementalButton::Buy() {
    // Raised before the event below, whose listeners could otherwise click their way into a second
    // purchase.
    _buying = true;
    _lastPurchaseFrame = engine::Time::frameCount();
    const int price = _incremental->Price();  // the price of the step being bought
    if (onIncrementalBought) onIncrementalBought->Invoke(_incremental);
    // Paid from the balance as it is now (a listener may have spent gems in the meantime), and
    // the step is taken only once the debit is made.
    const int balance = Balance();
    // With a price of 100 and a balance of 120, a listener that spends 30 leaves 90: no debit and
    // no step.
    if (money && balance >= price) {
        // Listeners to the balance run before the step is taken, so they still see the old price.
        money->SetValue(balance - price);
        _incremental->IncreaseStep();
    }
    _buying = false;
    UpdateButtonState();
}

void UIIncrementalButton::OnRewardedVideoAdRewarded(const std::string& placementName) {
    // The service's listeners share one reward call; the placement name picks out the upgrade it
    // is for.
    if (!_incremental || placementName != Placement()) return;
    _incremental->IncreaseStep();
    if (onIncrementalUpgradedWithRv) onIncrementalUpgradedWithRv->Invoke(_incremental);
}

void UIIncrementalButton::OnRewardedVideoAdShowingChanged(bool) {
    if (isActiveAndEnabled()) UpdateButtonState();
}

void UIIncrementalButton::OnRewardedVideoAvailabilityChanged(bool) {
    if (isActiveAndEnabled()) UpdateButtonState();
}

void UIIncrementalButton::OnMoneyChanged(int) {
    const bool affordable = CanBuy();
    // Gems have just fallen below the price, so the video offer is new again. Clearing the flag
    // lets the redraw below report it, even if an earlier offer had left it set.
    if (_wasAffordable && !affordable) {
        _informedOffered = false;
        _prevButtonState = false;
    }
    _wasAffordable = affordable;
    UpdateButtonState();
}

void UIIncrementalButton::OnIncrementalUpdated(IncrementalDataBase* updated) {
    if (updated && updated == _incremental) UpdateButtonState();
}

void UIIncrementalButton::Awake() {
    // Without a service the handle yields null and the button works on gems and free steps alone.
    if (ServiceProvider<IRewardedVideoService>::TryGetValue(_rvService)) _rvService->AddListener(this);
    if (button) button->onClick.Add(this, &UIIncrementalButton::OnButtonClick);
    if (money) money->AddOnValueChange(this, &UIIncrementalButton::OnMoneyChanged);
    IncrementalDataBase::IncrementalUpdated().Add(this, &UIIncrementalButton::OnIncrementalUpdated);
    UpdateButtonState();
}

void UIIncrementalButton::OnEnable() {
    if (Visible()) UpdateButtonState();
}

void UIIncrementalButton::OnDisable() {
    _informedOffered = false;
    // Forgotten on hiding, so the offer is reported anew when the button comes back.
    _prevButtonState = false;
}

void UIIncrementalButton::OnDestroy() {
    // The listener is removed while the handle can still reach the service; the handle is dropped
    // after that.
    if (IRewardedVideoService* service = Service()) service->RemoveListener(this);
    _rvService = nullptr;
    if (button) button->onClick.Remove(this, &UIIncrementalButton::OnButtonClick);
    if (money) money->RemoveOnValueChange(this, &UIIncrementalButton::OnMoneyChanged);
    IncrementalDataBase::IncrementalUpdated().Remove(this, &UIIncrementalButton::OnIncrementalUpdated);
}

}  // namespace game
