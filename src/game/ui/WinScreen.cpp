/*
 * Leads from a won level to the next one through a gauge phase and a reward phase. OnEnable starts
 * Animate, which fills the gauge and leaves the player to press on to GetNext, or skips the gauge;
 * both ways lead to AfterCharacterUnlockScreen, which works out the reward. The next-level button
 * or the multiplier's event then starts GiveGemsAndGoToNextLevel, which pays and raises the event
 * for the next level. The phases share the amount through collectedCurrency.
 */
#include "game/ui/WinScreen.h"

#include <cmath>

#include "game/ads/NativeAdManger.h"
#include "game/foundation/GlobalDate.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/PendingLevelReward.h"
#include "game/persistence/SaveData.h"
#include "game/level/WinReward.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/meta/UISendToWallet.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/AssetProgressionGauge.h"
#include "game/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
NativeAdManger* Ads() { return NativeAdManger::Instance(); }
// No ad manager counts as not ready, so the screen falls back to its plain path without videos.
bool Ready(const char* placement) {
    NativeAdManger* ads = Ads();
    return ads && ads->IsAdReady(placement);
}
CharacterType* NextCharacter() {
    PlayerMetaSave* save = PlayerMetaSave::Instance();
    return save ? save->NextUnlockableCharacter() : nullptr;
}
}  // namespace

void WinScreen::Start() {
    if (nextLevelButton) nextLevelButton->onClick.Add(this, &WinScreen::OnClickOnNextLevel);
    if (scoreMultiplier) {
        scoreMultiplier->AddOnValueChange(this, &WinScreen::OnScoreMultiplierChanged);
        // The run set the multiplier before this screen first woke: show it as it is now.
        OnScoreMultiplierChanged(scoreMultiplier->Value());
    }
    if (onRewardMultiplierGemsCollected)
        onRewardMultiplierGemsCollected->AddOnInvoked(this, &WinScreen::OnRewardMultiplierGemsCollected);
}

// Takes off the two listeners Start put on the shared data objects, which would otherwise still
// call into a destroyed screen.
void WinScreen::OnDestroy() {
    if (scoreMultiplier) scoreMultiplier->RemoveOnValueChange(this, &WinScreen::OnScoreMultiplierChanged);
    if (onRewardMultiplierGemsCollected)
        onRewardMultiplierGemsCollected->RemoveOnInvoked(this, &WinScreen::OnRewardMultiplierGemsCollected);
}

void WinScreen::OnEnable() {
    if (NativeAdManger* ads = Ads()) ads->OpenNativeAd(0);
    if (btnNext) btnNext->SetActive(false);
    // An interstitial never covers the next monster's gauge: on "oppo" it comes with the screen
    // only when the gauge will not show.
    const bool gauge = Ready(kGaugePlacement) && NextCharacter() && nextCharacterProgression;
    if (GlobalDate::channel == "oppo" && !gauge)
        if (NativeAdManger* ads = Ads()) ads->OpenPlaqueAd("level_win", 0);
    if (nextCharacterProgression) nextCharacterProgression->gameObject()->SetActive(false);
    if (collectGemsBlock) collectGemsBlock->SetActive(false);
    // OnClickOnNextLevel turns the button off, so each showing has to turn it on again.
    if (nextLevelButton) nextLevelButton->interactable = true;
    // The base of the reward, set before the gauge can hand over to the reward phase (which adds
    // the fight's score to it, possibly in this very call).
    if (collectedCurrency) collectedCurrency->SetValue(1);
    StartCoroutine(Animate());
}

engine::Routine WinScreen::Animate() {
    engine::Ref<WinScreen> self = this;
    CharacterType* next = NextCharacter();
    // These conditions match `gauge` in OnEnable and have to change together with it, or on "oppo"
    // an interstitial could open over the gauge.
    if (!Ready(kGaugePlacement) || !next || !nextCharacterProgression) {
        AfterCharacterUnlockScreen();
        co_return;
    }
    nextCharacterProgression->gameObject()->SetActive(true);
    engine::Routine fill = nextCharacterProgression->Animate(next);
    co_await fill;
    // The coroutine can outlive the screen while it waits, so the reference is tested before a
    // member is touched.
    if (!self) co_return;
    // Shown once the gauge has finished filling, so the player cannot press on in the middle of
    // it.
    if (btnNext) btnNext->SetActive(true);
}

void WinScreen::OnClickNext() { StartCoroutine(GetNext()); }

engine::Routine WinScreen::GetNext() {
    engine::Ref<WinScreen> self = this;
    // Hidden before the first wait, so a second tap cannot start GetNext again and have the reward
    // added twice.
    if (btnNext) btnNext->SetActive(false);
    CharacterType* next = NextCharacter();
    // 100 is a full gauge; at 99 the unlock screen is skipped and the reward phase follows at
    // once.
    if (next && next->GetProgression() >= 100) {
        if (nextCharacterProgression) {
            engine::Routine pop = nextCharacterProgression->GetAnim(next);
            co_await pop;
            if (!self) co_return;
        }
        // With a UI manager the reward phase is handed over as the callback of the unlock screen;
        // without one it is called directly, so the player still reaches the reward.
        if (UIManager* ui = UIManager::Instance())
            ui->OpenAssetProgressionScreen(next, engine::Callback<>(this, &WinScreen::AfterCharacterUnlockScreen));
        else
            AfterCharacterUnlockScreen();
    } else {
        AfterCharacterUnlockScreen();
    }
    if (NativeAdManger* ads = Ads()) ads->OpenNativeAd(0);
}

// Meant to run once per showing: it rewrites endFightScore in place and adds it to
// collectedCurrency, so a second run would convert the score again and add it again.
void WinScreen::AfterCharacterUnlockScreen() {
    if (nextCharacterProgression) nextCharacterProgression->gameObject()->SetActive(false);
    if (collectGemsBlock) collectGemsBlock->SetActive(true);
    bool ready = Ready(kMultiplierPlacement);
    if (rewardMultiplier) rewardMultiplier->gameObject()->SetActive(ready);
    // The opposite of the multiplier bar: with a video ready the bar takes the place of the plain
    // button, otherwise the button stands alone.
    if (nextLevelButton) nextLevelButton->gameObject()->SetActive(!ready);
    if (ready)
        if (NativeAdManger* ads = Ads()) ads->ShowReadryButtonTJ(kMultiplierPlacement);
    // The converted score is written back first because the sum below reads it. A missing
    // multiplier counts as 1.
    if (endFightScore)
        endFightScore->SetValue(
            WinRewardEndFightScore(endFightScore->Value(), scoreMultiplier ? scoreMultiplier->Value() : 1));
    // Adds to the base of 1 set in OnEnable: a converted score of 40 gives 41 gems.
    if (collectedCurrency && endFightScore)
        collectedCurrency->SetValue(collectedCurrency->Value() + endFightScore->Value());
}

void WinScreen::OnRewardMultiplierGemsCollected(int amount) {
    // Replaces the amount and does not add to it: what the multiplier bar reports is the whole
    // reward.
    if (collectedCurrency) collectedCurrency->SetValue(amount);
    StartCoroutine(GiveGemsAndGoToNextLevel("DynamicMultiplier"));
}

void WinScreen::OnClickOnNextLevel() {
    // One payment per win, however fast the button is tapped again.
    if (nextLevelButton) nextLevelButton->interactable = false;
    StartCoroutine(GiveGemsAndGoToNextLevel("EndLevel"));
}

void WinScreen::OnScoreMultiplierChanged(int score) {
    // A multiplier of 1 changes nothing and stays hidden; the label appears from 2.
    if (scoreMultiplierText) scoreMultiplierText->gameObject()->SetActive(score > 1);
}

// The item id is taken by value so that the coroutine owns its copy across the wait; a reference
// could point to a string the caller has already destroyed.
engine::Routine WinScreen::GiveGemsAndGoToNextLevel(std::string itemId) {
    engine::Ref<WinScreen> self = this;
    if (NativeAdManger* ads = Ads()) ads->CloseNativeAd();
    int gems = collectedCurrency ? collectedCurrency->Value() : 0;
    engine::Debug::LogFormat("Level reward: {0} gems ({1})", gems, itemId);
    // What is owed becomes what is shown now; it stays owed until the credit lands.
    PendingLevelReward::UpdateAmount(gems, gems > PendingLevelReward::PendingGems());
    // Gems go through the wallet sender when there is one and are credited directly when there is
    // not. An amount of 0 skips both and just clears what is owed.
    if (gems > 0 && winScreenSendToWallet) {
        engine::Routine send =
            winScreenSendToWallet->SendAsync(gems, "Level", itemId, nullptr, &PendingLevelReward::Clear);
        // The next level is not announced until the send has finished.
        co_await send;
        if (!self) co_return;
    } else if (gems > 0) {
        engine::Debug::LogError("Win screen without a wallet sender: the gems are credited without icons");
        // Without a currency manager nothing is credited and nothing is cleared, so the reward
        // stays owed.
        if (CurrencyManager* currency = CurrencyManager::Instance()) {
            // Spans both the credit and the clearing, which belong together: with the credit alone
            // recorded, gems already paid would still count as owed.
            SaveData::Transaction together;
            currency->GiveMoney(gems, 0.f, "Level", itemId, nullptr);
            PendingLevelReward::Clear();
        }
    } else {
        PendingLevelReward::Clear();
    }
    if (onClickedOnNextLevel) onClickedOnNextLevel->Invoke();
}

}  // namespace game
