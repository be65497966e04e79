/*
 * Prepares the defeat screen on each enabling and handles its two ways out: a rewarded ad that
 * revives the player, or giving up, which credits the run's gems. OnEnable decides whether the
 * revive is offered and notes in _plaqueHeldForOffer whether the interstitial was put off, which
 * OnClickOnTryAgain reads later. The revive path hides the screen, while the give-up path raises
 * onClickedOnTryAgain after the credit.
 */
#include "game/ui/LoseScreen.h"

#include "game/ads/NativeAdManger.h"
#include "game/foundation/GlobalDate.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/meta/CurrencyManager.h"
#include "game/player/Character_Controller.h"
#include "game/ui/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void LoseScreen::Start() {
    if (tryAgainButton) tryAgainButton->onClick.Add(this, &LoseScreen::OnClickOnTryAgain);
}

void LoseScreen::Caption(const std::string& text) {
    if (tryAgainButtonText) tryAgainButtonText->text = text;
}

void LoseScreen::OnEnable() {
    NativeAdManger* ads = NativeAdManger::Instance();
    GameManager* gm = GameManager::instance();
    Character_Controller* player = gm ? gm->charCon.get() : nullptr;
    if (characterThirdEvolutionImage && player && player->Character())
        characterThirdEvolutionImage->sprite = SpriteLibrary::Find(player->Character()->thirdEvolutionIcon);
    if (ads) ads->OpenNativeAd(0);
    // Giving up disables the button, so a later showing has to turn it on again.
    if (tryAgainButton) tryAgainButton->interactable = true;

    // The ad's readiness picks the first layout; the revive flag below can only withdraw the
    // offer, not add one.
    bool ready = ads && ads->IsAdReady(kRevivePlacement);
    if (rvRevive) rvRevive->gameObject()->SetActive(ready);
    if (ready) {
        ads->ShowReadryButtonTJ(kRevivePlacement);
        Caption(refuseReviveText);
    } else {
        Caption(tryAgainText);
    }
    // One revive per level: without the flag, or once it is set, nothing is offered.
    if (!playerRevived || playerRevived->Value()) {
        if (reviveBubble) reviveBubble->SetActive(false);
        if (rvRevive) rvRevive->gameObject()->SetActive(false);
        Caption(tryAgainText);
    }
    // An interstitial never covers the revive offer: on "oppo" it comes with the screen only
    // when no revive is offered (otherwise the give-up's own request stands for it).
    bool reviveOffered = rvRevive && rvRevive->gameObject()->activeSelf();
    _plaqueHeldForOffer = GlobalDate::channel == "oppo" && reviveOffered;
    if (ads && GlobalDate::channel == "oppo" && !reviveOffered) ads->OpenPlaqueAd("level_fail", 0);
}

void LoseScreen::OnRvRevivePlayer() {
    // Opening the ad changes nothing on this screen; the revive happens in the callback.
    if (NativeAdManger* ads = NativeAdManger::Instance())
        ads->OpenAd(kRevivePlacement, engine::Callback<>(this, &LoseScreen::OnReviveWatched));
}

void LoseScreen::OnReviveWatched() {
    if (onRvRevivePlayerRewarded) onRvRevivePlayerRewarded->Invoke();
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->CloseNativeAd();
    gameObject()->SetActive(false);
}

void LoseScreen::OnClickOnTryAgain() {
    NativeAdManger* ads = NativeAdManger::Instance();
    if (ads) ads->CloseNativeAd();
    // Other channels make the request here; "oppo" does so only if OnEnable held it back, so one
    // showing does not ask twice.
    if (ads && (GlobalDate::channel != "oppo" || _plaqueHeldForOffer)) ads->OpenPlaqueAd("level_fail", 0);
    // Removes the revive choice while the gems are being credited.
    if (rvRevive) rvRevive->gameObject()->SetActive(false);
    // The gems are credited once, however fast the button is tapped again.
    if (tryAgainButton) tryAgainButton->interactable = false;
    StartCoroutine(GiveGemsAndRetry());
}

engine::Routine LoseScreen::GiveGemsAndRetry() {
    engine::Ref<LoseScreen> self = this;
    int gems = collectedCurrency ? collectedCurrency->Value() : 0;
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        engine::Routine credit = currency->GiveMoneyAsync(gems, 0.5f, "Level", "Lose");
        co_await credit;
        // The screen may be destroyed while the credit is awaited, and the event below is its
        // member.
        if (!self) co_return;
    } else {
        // Without a manager the routine still goes on to the event, so the player is not stuck
        // behind a disabled button.
        engine::Debug::LogErrorFormat("No currency manager: the {0} gems of this run are not kept", gems);
    }
    if (onClickedOnTryAgain) onClickedOnTryAgain->Invoke();
}

}  // namespace game
