#pragma once
// The publisher-side rewarded-video contract: a service that shows a video for a named
// placement and tells its listeners each step of the show. Found through the data bank's
// service slot, ServiceProvider<IRewardedVideoService>.
#include <functional>
#include <string>

#include "game/foundation/DataProvider.h"

namespace game {

class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    virtual void OnRewardedVideoAdSuggested(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdStarted(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdClicked(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdRewarded(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdClosed(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdShowFailed(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdShowingChanged(bool value) = 0;
    virtual void OnRewardedVideoAvailabilityChanged(bool value) = 0;
};

// A listener that ignores every notification; users override the ones they need.
class RewardedVideoListenerBase : public IRewardedVideoListener {
public:
    void OnRewardedVideoAdSuggested(const std::string&) override {}
    void OnRewardedVideoAdStarted(const std::string&) override {}
    void OnRewardedVideoAdClicked(const std::string&) override {}
    void OnRewardedVideoAdRewarded(const std::string&) override {}
    void OnRewardedVideoAdClosed(const std::string&) override {}
    void OnRewardedVideoAdShowFailed(const std::string&) override {}
    void OnRewardedVideoAdShowingChanged(bool) override {}
    void OnRewardedVideoAvailabilityChanged(bool) override {}
};

class IRewardedVideoService : public IService {
public:
    using RewardCallback = std::function<void()>;

    virtual bool isRewardedVideoAdAvailable() const = 0;
    virtual bool isRewardedVideoAdShowing() const = 0;
    virtual void AddListener(IRewardedVideoListener* listener) = 0;
    virtual void RemoveListener(IRewardedVideoListener* listener) = 0;
    // A button offering a video for `placement` became visible.
    virtual void InformAdVideoSuggested(const std::string& placement) = 0;
    // `callback` (may be empty) runs when the reward is earned. False when no show started.
    virtual bool ShowRewardedVideo(const std::string& placement, RewardCallback callback) = 0;
};

// The registered service, but only while it is still the one `remembered` was taken from (a
// destroyed or replaced service is not, even at the same address).
inline bool IsSameLiveService(const ServiceHandle<IRewardedVideoService>& remembered) {
    return static_cast<bool>(remembered);
}

}  // namespace game
