/*
 * Pays the gems of an absence and keeps the popup in step with the offer. The offer and its taken
 * flag live in shared values: a change of the offer rewrites the button text and shows or hides
 * the popup. The plain claim and the video reward both end in Give, which checks the flag, stores
 * the payment and then closes the offer. Awake has to run before the text is first rewritten,
 * because it saves the label's format.
 */
#include "game/ui/UIOfflineGemsPopup.h"

#include <fmt/format.h>

#include "game/ads/RewardedVideoService.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/OfflineManager.h"
#include "game/meta/WallClock.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace game {

int UIOfflineGemsPopup::RvMultiplier() {
    // Stands in when no remote configuration exists, so the multiplier always has a source.
    static const RemoteConfigParams defaults;
    const RemoteConfigParams* config = RemoteConfigParams::Instance();
    return (config ? config : &defaults)->IdleIncomeRvMultiplier();
}

int UIOfflineGemsPopup::Offer() const {
    // Stays 0 when there is no asset or no value, which the other methods treat as no offer.
    int gems = 0;
    if (gemsToGive) gemsToGive->TryGetValue(gems);
    return gems;
}

bool UIOfflineGemsPopup::Taken() const {
    bool taken = false;
    return gemsTaken && gemsTaken->TryGetValue(taken) && taken;
}

void UIOfflineGemsPopup::Claim() { Give(Offer(), kItemId); }

// The offer is read when the reward arrives, not when the video starts: 50 gems at a multiplier of
// 3 pay 150, and an offer claimed meanwhile pays nothing.
void UIOfflineGemsPopup::OnRewarded() { Give(Offer() * RvMultiplier(), kItemId); }

void UIOfflineGemsPopup::ShowRewardedVideo() {
    IRewardedVideoService* service = nullptr;
    if (!ServiceProvider<IRewardedVideoService>::TryGetValue(service) || !service) return;
    // The popup can be destroyed while the video plays, so the callback holds a Ref and checks it
    // instead of using this.
    engine::Ref<UIOfflineGemsPopup> self(this);
    service->ShowRewardedVideo(rvPlacement, [self] {
        if (UIOfflineGemsPopup* popup = self.get()) popup->OnRewarded();
    });
}

void UIOfflineGemsPopup::Give(int amount, const std::string& itemId) {
    // A second claim of the same offer (a double tap, a late video reward) pays nothing.
    if (amount <= 0 || Taken()) return;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) {
        engine::Debug::LogError("No currency manager: the offline gems cannot be paid");
        return;
    }
    // The balance and the new close time go to the store together: after a crash either the
    // gems were paid and the absence is over, or neither happened and the offer comes back.
    SaveData::WriteAtomically([&] {
        currency->GiveMoney(amount, 0.5f, "Offline", itemId, nullptr);
        SaveData::SetLong(OfflineManager::kAppClosedTicksKey, WallClock::NowTicks());
    });
    gameObject()->SetActive(false);
    // Marked as taken before the offer is zeroed, so listeners to the offer already see it as
    // claimed.
    if (gemsTaken) gemsTaken->SetValue(true);
    if (gemsToGive) gemsToGive->SetValue(0);
}

void UIOfflineGemsPopup::UpdateText(int gems) {
    if (!rvButtonText) return;
    try {
        // The format comes from the label at run time, so it cannot be checked at compile time; a
        // malformed one throws and is shown as it is.
        rvButtonText->text = fmt::format(fmt::runtime(_rvButtonTextFormat), gems * RvMultiplier());
    } catch (const fmt::format_error&) {
        rvButtonText->text = _rvButtonTextFormat;
    }
}

void UIOfflineGemsPopup::Awake() {
    // Saved before UpdateText replaces it; afterwards the placeholder would be lost.
    if (rvButtonText) _rvButtonTextFormat = rvButtonText->text;
    // Subscribed for the object's whole life rather than while enabled, so a hidden popup can
    // still switch itself on for a new offer.
    if (gemsToGive) gemsToGive->AddOnValueChange(this, &UIOfflineGemsPopup::OnGemsToGiveChanged);
}

void UIOfflineGemsPopup::OnDestroy() {
    if (gemsToGive) gemsToGive->RemoveOnValueChange(this, &UIOfflineGemsPopup::OnGemsToGiveChanged);
}

void UIOfflineGemsPopup::OnEnable() {
    UpdateText(Offer());
    if (Offer() <= 0 || Taken()) gameObject()->SetActive(false);
}

void UIOfflineGemsPopup::OnGemsToGiveChanged(int gems) {
    UpdateText(gems);
    gameObject()->SetActive(gems > 0 && !Taken());
}

}  // namespace game
