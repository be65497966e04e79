/*
 * Translates game events into design events for the analytics SDK. Awake hooks the handlers to the
 * interstitial manager and to whichever event assets are assigned, and OnDestroy takes the same
 * hooks off. The shop hook is added later, from OnSceneLoaded, once the Main scene is loaded and
 * the currency manager exists. Handlers build an event name, reading the level or duration asset
 * at that moment, and send numbers such as price or duration as the event's value.
 */
#include "game/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include "game/ads/InterstitialManager.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/MyUnlockableAsset.h"
#include "platform/core/Scene.h"
#include "platform/loop/SceneManager.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace game {

// Turns the stored index into the number players see: a stored 4 gives 5. Without the asset the
// result is 1.
int AnalyticsManager::Level() const {
    int level = 0;
    if (currentLevel) currentLevel->TryGetValue(level);
    return level + 1;
}

void AnalyticsManager::Awake() {
    if (InterstitialManager* interstitials = InterstitialManager::Instance()) {
        interstitials->OnInterstitialAdShowSucceeded.Add(this, &AnalyticsManager::OnInterstitialAdShowSucceeded);
        interstitials->OnInterstitialAdClosed.Add(this, &AnalyticsManager::OnInterstitialAdClosed);
        interstitials->OnInterstitialAdShowFailed.Add(this, &AnalyticsManager::OnInterstitialAdShowFailed);
    }
    // The event assets are optional; an unassigned one just means that its events are not sent.
    if (levelStarted) levelStarted->AddOnInvoked(this, &AnalyticsManager::OnLevelStarted);
    if (levelOver) levelOver->AddOnInvoked(this, &AnalyticsManager::OnLevelOver);
    if (onGoingToNextLevel) onGoingToNextLevel->AddOnInvoked(this, &AnalyticsManager::OnGoingToNextLevel);
    if (onRetryCurrentLevel) onRetryCurrentLevel->AddOnInvoked(this, &AnalyticsManager::OnRetryCurrentLevel);
    if (onGameRated) onGameRated->AddOnInvoked(this, &AnalyticsManager::OnRatingPopupGameRated);
    if (onGameRatingLater) onGameRatingLater->AddOnInvoked(this, &AnalyticsManager::OnRatingPopupLater);
    engine::SceneManager::sceneLoaded().Add(this, &AnalyticsManager::OnSceneLoaded);
}

void AnalyticsManager::OnDestroy() {
    // Either manager may have died first (scene teardown order is not ours to choose).
    if (InterstitialManager* interstitials = InterstitialManager::Instance()) {
        // Each removal must name the same object and method as its Add in Awake, so a hook added
        // there needs its counterpart here.
        interstitials->OnInterstitialAdShowSucceeded.Remove(this, &AnalyticsManager::OnInterstitialAdShowSucceeded);
        interstitials->OnInterstitialAdClosed.Remove(this, &AnalyticsManager::OnInterstitialAdClosed);
        interstitials->OnInterstitialAdShowFailed.Remove(this, &AnalyticsManager::OnInterstitialAdShowFailed);
    }
    if (levelStarted) levelStarted->RemoveOnInvoked(this, &AnalyticsManager::OnLevelStarted);
    if (levelOver) levelOver->RemoveOnInvoked(this, &AnalyticsManager::OnLevelOver);
    if (onGoingToNextLevel) onGoingToNextLevel->RemoveOnInvoked(this, &AnalyticsManager::OnGoingToNextLevel);
    if (onRetryCurrentLevel) onRetryCurrentLevel->RemoveOnInvoked(this, &AnalyticsManager::OnRetryCurrentLevel);
    if (onGameRated) onGameRated->RemoveOnInvoked(this, &AnalyticsManager::OnRatingPopupGameRated);
    if (onGameRatingLater) onGameRatingLater->RemoveOnInvoked(this, &AnalyticsManager::OnRatingPopupLater);
    // Runs without checking _subscribedToRandomUnlocks, so it relies on Remove accepting a hook
    // that was not added.
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->GemsUsedForShopRandomUnlock.Remove(this, &AnalyticsManager::OnItemRandomUnlocked);
    // A hook on a dead component must never run.
    engine::SceneManager::sceneLoaded().Remove(this, &AnalyticsManager::OnSceneLoaded);
}

void AnalyticsManager::OnSceneLoaded(engine::Scene* scene) {
    // The flag keeps a reload of Main from adding the hook twice, which would send each unlock two
    // times. It is set only after a successful Add, so if the currency manager is absent the next
    // load of Main tries again.
    if (_subscribedToRandomUnlocks || !scene || scene->name() != "Main") return;
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->GemsUsedForShopRandomUnlock.Add(this, &AnalyticsManager::OnItemRandomUnlocked);
        _subscribedToRandomUnlocks = true;
    }
}

void AnalyticsManager::OnInterstitialAdShowSucceeded(std::string placement) {
    // For a placement called "shop" this sends "Interstitial:ShowSucceeded:shop".
    engine::AnalyticsSdk::NewDesignEvent(fmt::format(IS_FORMAT, IS_SHOWSUCCEDED, placement));
}
void AnalyticsManager::OnInterstitialAdShowFailed(std::string placement) {
    engine::AnalyticsSdk::NewDesignEvent(fmt::format(IS_FORMAT, IS_FAILED, placement));
}
void AnalyticsManager::OnInterstitialAdClosed(std::string placement) {
    engine::AnalyticsSdk::NewDesignEvent(fmt::format(IS_FORMAT, IS_CLOSED, placement));
}

void AnalyticsManager::SendLevelEvent(const char* step) {
    // With a stored level of 4, the step "Start" becomes "Level:Start:5".
    engine::AnalyticsSdk::NewDesignEvent(fmt::format("Level:{0}:{1}", step, Level()));
}

void AnalyticsManager::OnLevelStarted() { SendLevelEvent("Start"); }

void AnalyticsManager::OnLevelOver(bool won) {
    // Stays 0 when no duration asset is assigned, so the result is still sent.
    float duration = 0.f;
    if (levelDuration) levelDuration->TryGetValue(duration);
    engine::AnalyticsSdk::NewDesignEvent(fmt::format("Level:{0}:{1}", won ? "Win" : "Lose", Level()), duration);
}

// The level is read when the event fires, so the number sent depends on whether currentLevel was
// advanced before or after raising it.
void AnalyticsManager::OnGoingToNextLevel() { SendLevelEvent("Next"); }
void AnalyticsManager::OnRetryCurrentLevel() { SendLevelEvent("Retry"); }

void AnalyticsManager::OnRatingPopupGameRated(int presentedCount) {
    // The count travels as the value and not in the name, so all ratings share one event.
    engine::AnalyticsSdk::NewDesignEvent("Rating:Rated", static_cast<float>(presentedCount));
}
void AnalyticsManager::OnRatingPopupLater(int presentedCount) {
    engine::AnalyticsSdk::NewDesignEvent("Rating:Later", static_cast<float>(presentedCount));
}

void AnalyticsManager::OnItemRandomUnlocked(MyUnlockableAsset* item, int price) {
    // A null item is reported as "none", which keeps the price in the data.
    engine::AnalyticsSdk::NewDesignEvent(fmt::format("Shop:RandomUnlock:{0}", item ? item->name : std::string("none")),
                                         static_cast<float>(price));
}

}  // namespace game
