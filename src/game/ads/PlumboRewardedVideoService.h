#pragma once
// The rewarded-video service of this game. No ad network is behind it: a show is reported as
// started, rewarded and closed at once, inside the call, so the reward is always granted.
// Listeners are told last-added first. It registers itself in the service slot when created.
#include <optional>
#include <vector>

#include "game/ads/RewardedVideoService.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class PlumboRewardedVideoService : public engine::MonoBehaviour, public IRewardedVideoService {
public:
    ENGINE_TYPE_NAME(PlumboRewardedVideoService)

    bool isRewardedVideoAdAvailable() const override { return m_isRewardedVideoAdAvailable.value_or(false); }
    bool isRewardedVideoAdShowing() const override { return m_isRewardedVideoAdShowing.value_or(false); }
    void SetRewardedVideoAdAvailable(bool value);
    void SetRewardedVideoAdShowing(bool value);
    const std::string& currentRewardedVideoAdPlacement() const { return currentRewardedVideoAdPlacement_; }

    void AddListener(IRewardedVideoListener* listener) override;
    void RemoveListener(IRewardedVideoListener* listener) override;
    void InformAdVideoSuggested(const std::string& placement) override;
    bool ShowRewardedVideo(const std::string& placement, RewardCallback callback) override;
    size_t listenerCount() const { return listeners.size(); }

    void Awake() override;

private:
    // Report handlers for an ad network (each reports the current placement, not its argument).
    void OnRewardedVideoAdStarted(const std::string& ignored);
    void OnRewardedVideoAdRewarded(const std::string& ignored);
    void OnRewardedVideoAdClosed(const std::string& ignored);
    void OnRewardedVideoAdShowFailed(const std::string& ignored);
    void OnRewardedVideoAdClicked(const std::string& ignored);
    void OnRewardedVideoAvailabilityChanged(bool available, const std::string& adUnit);

    // A listener that is an engine object is skipped once it is destroyed.
    struct Entry {
        IRewardedVideoListener* listener = nullptr;
        engine::ObjectId objectId = 0;
    };
    template <class F>
    void Notify(F&& tell);

    std::optional<bool> m_isRewardedVideoAdAvailable;
    std::optional<bool> m_isRewardedVideoAdShowing;
    std::string currentRewardedVideoAdPlacement_;
    std::vector<Entry> listeners;
    RewardCallback currentOnRewardedVideoAdRewardedCallback;
};

}  // namespace game
