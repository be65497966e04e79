#include "game/ads/PlumboRewardedVideoAnalytics.h"

namespace game {

void PlumboRewardedVideoAnalytics::Start() {
    if (ServiceProvider<IRewardedVideoService>::TryGetValue(rvService)) rvService->AddListener(this);
}

void PlumboRewardedVideoAnalytics::OnDestroy() {
    // The service may have gone first (a scene unloads in any order).
    if (IsSameLiveService(rvService)) rvService->RemoveListener(this);
    rvService = nullptr;
}

}  // namespace game
