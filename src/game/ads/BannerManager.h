#pragma once
// The publisher-side banner refresher: after a level spawned or the player's ad kinds changed
// it waits before a banner load, keeping at most one wait pending. No banner is requested on
// this side; the banner the player sees is the channel's "banner" (NativeAdManger).
#include "game/ads/AdsType.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class BannerManager : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(BannerManager)

    AdsTypeData* playerAdsType = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnLevelSpawned();
    void RefreshBanner(float loadDelay = 1.0f);
    engine::Routine LoadAfterSeconds(float seconds);

    bool loadPending() const { return loadRoutine_.IsRunning(); }

private:
    void OnPlayerAdsTypeChanged(AdsType ads);

    bool _bannerShowing = false;
    engine::RoutineHandle loadRoutine_;
};

}  // namespace game
