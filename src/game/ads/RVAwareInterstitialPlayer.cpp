/*
 * Gates interstitials by the time since the last rewarded video and hands control back to the
 * caller through a follow-up. Start registers with the video service, whose reward notice stamps
 * the time that CanShowInterstitial checks. A show that starts parks the follow-up in
 * _onShowCallback until the manager's closed event reaches OnClosed, while a refused one runs it
 * before returning.
 */
#include "game/ads/RVAwareInterstitialPlayer.h"

#include "game/ads/InterstitialManager.h"
#include "game/ads/RemoteConfig.h"
#include "platform/loop/Time.h"

namespace game {

void RVAwareInterstitialPlayer::Start() {
    if (ServiceProvider<IRewardedVideoService>::TryGetValue(_rvService)) _rvService->AddListener(this);
    _isFirstTime = true;
}

void RVAwareInterstitialPlayer::OnSingletonDestroy() {
    InterstitialManager* manager = InterstitialManager::Instance();
    if (manager) manager->OnInterstitialAdClosed.Remove(this, &RVAwareInterstitialPlayer::OnClosed);
    // The service may already be gone when the scene unloads.
    if (IsSameLiveService(_rvService)) _rvService->RemoveListener(this);
    _rvService = nullptr;
}

bool RVAwareInterstitialPlayer::CanShowInterstitial() const {
    // Once the first-time pass is gone, the small tolerance absorbs rounding at the boundary: with
    // an interval of 30 and a reward at 100, 129 is refused and 130 passes.
    return _isFirstTime ||
           engine::Time::unscaledTime() - _lastRvTime + 1e-6 >= RemoteConfig().InterstitialRewardVideoInterval();
}

void RVAwareInterstitialPlayer::OnRewardedVideoAdRewarded(const std::string&) {
    _lastRvTime = engine::Time::unscaledTime();
    _isFirstTime = false;
}

bool RVAwareInterstitialPlayer::ShowInterstitial(const std::string& placement, std::function<void()> onOver) {
    // An empty function must stay an empty Callback, because the other overload tests it.
    engine::Callback<> cb;
    if (onOver) cb = engine::Callback<>::Anonymous(std::move(onOver));
    return ShowInterstitial(placement, cb);
}

bool RVAwareInterstitialPlayer::ShowInterstitial(const std::string& placement, const engine::Callback<>& onOver) {
    InterstitialManager* manager = InterstitialManager::Instance();
    if (!CanShowInterstitial() || !manager || !manager->TryShowInterstitial(placement)) {
        if (onOver) onOver();
        return false;
    }
    _isFirstTime = false;
    _onShowCallback = onOver;
    if (!onOver) return true;
    manager->OnInterstitialAdClosed.Add(this, &RVAwareInterstitialPlayer::OnClosed);
    return true;
}

// By value: the closed event's callback type passes the placement by value.
void RVAwareInterstitialPlayer::OnClosed(std::string) {  // NOLINT(performance-unnecessary-value-param)
    // Unhooked before the follow-up runs, so a new show started from there keeps its own hook.
    if (InterstitialManager* manager = InterstitialManager::Instance())
        manager->OnInterstitialAdClosed.Remove(this, &RVAwareInterstitialPlayer::OnClosed);
    if (_onShowCallback) _onShowCallback();
}

}  // namespace game
