#pragma once
// The level flow's front door to interstitials: it keeps them away for a while after the
// player earned a rewarded video, and always calls the caller's follow-up exactly once (at
// once when nothing is shown, after the close otherwise).
#include <functional>
#include <string>

#include "game/ads/RewardedVideoService.h"
#include "game/foundation/Singletons.h"

namespace game {

class RVAwareInterstitialPlayer : public MonoSingleton<RVAwareInterstitialPlayer>, public RewardedVideoListenerBase {
public:
    ENGINE_TYPE_NAME(RVAwareInterstitialPlayer)
    ENGINE_REFERENCES(MonoSingleton<RVAwareInterstitialPlayer>, _onShowCallback)

    bool CanShowInterstitial() const;
    // `onOver` may be empty. Returns whether an interstitial was started.
    bool ShowInterstitial(const std::string& placement, const engine::Callback<>& onOver = {});
    bool ShowInterstitial(const std::string& placement, std::function<void()> onOver);

    void OnRewardedVideoAdRewarded(const std::string& placement) override;

    void Start() override;
    bool isFirstTime() const { return _isFirstTime; }

protected:
    void OnSingletonDestroy() override;

private:
    void OnClosed(std::string placement);

    bool _isFirstTime = false;
    double _lastRvTime = 0;
    ServiceHandle<IRewardedVideoService> _rvService;
    engine::Callback<> _onShowCallback;
};

}  // namespace game
