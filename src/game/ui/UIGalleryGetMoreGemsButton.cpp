/*
 * Offers gems for watching an ad: the button shows only while the placement is ready, a tap opens
 * the ad, and its completion pays the saved amount into the wallet. A delayed recheck then decides
 * whether to offer it again.
 */
#include "game/ui/UIGalleryGetMoreGemsButton.h"

#include "game/ads/NativeAdManger.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/UISendToWallet.h"
#include "game/persistence/SaveData.h"
#include "platform/ui/Button.h"

namespace game {

void UIGalleryGetMoreGemsButton::Awake() {
    MetaAssets* catalogue = metaAssets ? metaAssets : MetaAssets::Instance();
    if (getMoreGemsValue)
        SaveData::RegisterSavedDataBank<int>(getMoreGemsValue, catalogue ? catalogue->GetMoreGemsStartValue() : 0);
    if (button) button->onClick.Add(this, &UIGalleryGetMoreGemsButton::OnRewarded);
}

bool UIGalleryGetMoreGemsButton::CheckReady() {
    NativeAdManger* ads = NativeAdManger::Instance();
    bool ready = ads && ads->IsAdReady(kPlacement);
    // Asking has a side effect: the ad manager is also told that the button is being shown, but
    // only when an ad is ready.
    if (ready) ads->ShowReadryButtonTJ(kPlacement);
    return ready;
}

void UIGalleryGetMoreGemsButton::Refresh() {
    bool ready = CheckReady();
    if (button) button->gameObject()->SetActive(ready);
}

void UIGalleryGetMoreGemsButton::OnRewarded() {
    if (NativeAdManger* ads = NativeAdManger::Instance())
        ads->OpenAd(kPlacement, engine::Callback<>(this, &UIGalleryGetMoreGemsButton::OnVideoWatched));
}

void UIGalleryGetMoreGemsButton::OnVideoWatched() {
    // Blocks further taps until the recheck turns the button back on.
    if (button) button->interactable = false;
    int amount = getMoreGemsValue ? getMoreGemsValue->Value() : 0;
    if (sendToWallet && amount > 0) sendToWallet->Send(amount, "Shop", "MoreGems", {});
    StartCoroutine(RecheckAfterReward());
}

engine::Routine UIGalleryGetMoreGemsButton::RecheckAfterReward() {
    // Real time is used, so a paused or slowed game clock does not hold up the recheck.
    co_await engine::WaitForSecondsRealtime(kRecheckDelay);
    if (button) button->gameObject()->SetActive(false);
    bool ready = CheckReady();
    if (button) {
        button->interactable = true;
        button->gameObject()->SetActive(ready);
    }
}

}  // namespace game
