#pragma once
// A passive listener of the rewarded-video service: it registers when it starts and
// unregisters when destroyed. Its event names are kept for an analytics hook-up; in this game
// the notifications are received and nothing is sent.
#include <string>

#include "game/ads/RewardedVideoService.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class PlumboRewardedVideoAnalytics : public engine::MonoBehaviour, public RewardedVideoListenerBase {
public:
    ENGINE_TYPE_NAME(PlumboRewardedVideoAnalytics)

    void Start() override;
    void OnDestroy() override;
    bool registered() const { return IsSameLiveService(rvService); }

private:
    std::string EventPrefix = "Rewarded:";
    std::string SuggestedSuffix = ":Suggested";
    std::string OpenedSuffix = ":Opened";
    std::string FailedSuffix = ":Failed";
    std::string RewardedSuffix = ":Taken";
    std::string ClosedSuffix = ":Closed";
    ServiceHandle<IRewardedVideoService> rvService;
};

}  // namespace game
