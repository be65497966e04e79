/*
 * Settles an unlock offer, which ends either taken (OnGetItWatched) or lost (OnLoseIt). Both ends
 * mark the offer as settled, change the item, move the target on and finish in
 * TriggerProgressionOver. The derived screen supplies the item, the buttons and the way the target
 * advances.
 */
#include "game/ui/UnlockScreen.h"

#include "game/ads/NativeAdManger.h"
#include "game/foundation/GlobalDate.h"
#include "game/meta/MyUnlockableAsset.h"
#include "platform/ui/Button.h"

namespace game {

void UnlockScreen::Awake() {
    _rvService = ServiceProvider<IRewardedVideoService>::Value();
    if (_rvService) _rvService->AddListener(this);
    if (rvGetItButton) rvGetItButton->onClick.Add(this, &UnlockScreen::DoNothing);
    if (loseItButton) loseItButton->onClick.Add(this, &UnlockScreen::HideButtons);
}

void UnlockScreen::OnDestroy() {
    if (IsSameLiveService(_rvService)) _rvService->RemoveListener(this);
    _rvService = nullptr;
}

void UnlockScreen::OnGetItRewarded() {
    if (NativeAdManger* ads = NativeAdManger::Instance())
        ads->OpenAd(kPlacement, engine::Callback<>(this, &UnlockScreen::OnGetItWatched));
}

void UnlockScreen::OnGetItWatched() {
    ShowButtons(false);
    // Read by OnRewardedVideoAdClosed: a close notice that comes after the reward must not bring
    // the buttons back.
    _claimedOrLost = true;
    // The item on offer is settled before AdvanceTarget moves the save on to the next one.
    if (MyUnlockableAsset* item = Item()) item->Unlock();
    OnClaimed();
    AdvanceTarget();
    TriggerProgressionOver();
}

void UnlockScreen::OnLoseIt() {
    if (GlobalDate::channel != "oppo")
        if (NativeAdManger* ads = NativeAdManger::Instance()) ads->OpenPlaqueAd(kPlaqueOnLeave, 0);
    _claimedOrLost = true;
    if (MyUnlockableAsset* item = Item()) item->progression.SetValue(0);
    AdvanceTarget();
    TriggerProgressionOver();
}

void UnlockScreen::TriggerProgressionOver() {
    // Listeners run while this screen is still active; it goes inactive once they have returned.
    onProgressionOver.Invoke();
    gameObject()->SetActive(false);
}

void UnlockScreen::OnRewardedVideoAdClosed(const std::string&) {
    if (!_claimedOrLost) ShowButtons(true);
}

void UnlockScreen::OnRewardedVideoAdShowFailed(const std::string&) { ShowButtons(true); }

}  // namespace game
