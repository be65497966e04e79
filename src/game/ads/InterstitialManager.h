#pragma once
// The one gate every interstitial request passes: a master switch, the player's ad kinds and
// a minimum interval (unscaled seconds) from the end of one interstitial to the next. No ad
// network is attached on this side: an accepted interstitial counts as shown at once and as
// closed 1.0 s of game time later; the interstitials the player sees are the channel's plaque
// ads (NativeAdManger).
#include <string>

#include "game/ads/AdsType.h"
#include "game/foundation/Singletons.h"

namespace game {

class InterstitialManager : public MonoSingleton<InterstitialManager> {
public:
    ENGINE_TYPE_NAME(InterstitialManager)
    ENGINE_REFERENCES(MonoSingleton<InterstitialManager>, OnInterstitialsEnabledChanged, OnTryShowInterstitial,
                      OnInterstitialAdShowSucceeded, OnInterstitialAdClosed, OnInterstitialAdShowFailed)

    bool InterstitialsEnabled() const { return _interstitialsEnabled; }
    // Raises OnInterstitialsEnabledChanged on every write, also when the value is the same.
    void SetInterstitialsEnabled(bool value);
    const std::string& CurrentPlacement() const { return currentPlacement_; }
    bool ShowingInterstitial() const { return showingInterstitial_; }
    float InterstitialInterval() const { return interstitialInterval_; }
    void SetInterstitialInterval(float seconds) { interstitialInterval_ = seconds; }

    engine::CallbackList<bool> OnInterstitialsEnabledChanged;
    engine::CallbackList<std::string> OnTryShowInterstitial;
    engine::CallbackList<std::string> OnInterstitialAdShowSucceeded;
    engine::CallbackList<std::string> OnInterstitialAdClosed;
    engine::CallbackList<std::string> OnInterstitialAdShowFailed;

    AdsTypeData* playerAdTypes = nullptr;

    bool InterstitialAvailable() const;
    // The only way to ask for an interstitial; false (and nothing raised) when refused.
    bool TryShowInterstitial(const std::string& placement);

    static constexpr float kCloseDelay = 1.0f;

private:
    void OnInterstitialAdShowSucceededEvent(const std::string& ignored);
    void OnInterstitialAdClosedEvent();
    void OnInterstitialAdShowFailedEvent(const std::string& ignored);
    void ResetInterstitialStatus();

    bool _interstitialsEnabled = true;
    std::string currentPlacement_;
    bool showingInterstitial_ = false;
    float interstitialInterval_ = 0;
    double _lastInterstitialTime = 0;
};

}  // namespace game
