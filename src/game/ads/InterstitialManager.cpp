/*
 * Decides whether an interstitial may run and plays its life cycle as events. An accepted request
 * raises the try and success events inside the call, then schedules the close, which raises its
 * own event and restarts the interval.
 */
#include "game/ads/InterstitialManager.h"

#include "platform/loop/Time.h"

namespace game {

void InterstitialManager::SetInterstitialsEnabled(bool value) {
    _interstitialsEnabled = value;
    OnInterstitialsEnabledChanged.Invoke(value);
}

bool InterstitialManager::InterstitialAvailable() const {
    if (!_interstitialsEnabled) return false;
    // Without playerAdTypes the mask falls back to AdsType::None.
    if (!BitMask::HasAny(playerAdTypes ? playerAdTypes->ValueOr() : AdsType::None, AdsType::Interstitial)) return false;
    // Equality passes; a hair of tolerance keeps 20.0 s from reading as 19.999999.
    return engine::Time::unscaledTime() - _lastInterstitialTime + 1e-6 >= interstitialInterval_;
}

bool InterstitialManager::TryShowInterstitial(const std::string& placement) {
    if (showingInterstitial_ || !InterstitialAvailable()) return false;
    // Set before any event is raised, so a listener that asks for another interstitial is refused.
    showingInterstitial_ = true;
    currentPlacement_ = placement;
    OnTryShowInterstitial.Invoke(placement);
    OnInterstitialAdShowSucceededEvent(placement);
    Invoke(&InterstitialManager::OnInterstitialAdClosedEvent, kCloseDelay);
    return true;
}

void InterstitialManager::OnInterstitialAdShowSucceededEvent(const std::string&) {
    OnInterstitialAdShowSucceeded.Invoke(currentPlacement_);
}

void InterstitialManager::OnInterstitialAdClosedEvent() {
    OnInterstitialAdClosed.Invoke(currentPlacement_);
    // Reset comes after the event, so listeners can still read CurrentPlacement.
    ResetInterstitialStatus();
}

void InterstitialManager::OnInterstitialAdShowFailedEvent(const std::string&) {
    OnInterstitialAdShowFailed.Invoke(currentPlacement_);
    ResetInterstitialStatus();
}

void InterstitialManager::ResetInterstitialStatus() {
    // With an interval of 20 s, a close at 100 s lets the next request pass from 120 s.
    _lastInterstitialTime = engine::Time::unscaledTime();
    showingInterstitial_ = false;
    currentPlacement_.clear();
}

}  // namespace game
