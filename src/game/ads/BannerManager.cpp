/*
 * Restarts a delay when a level spawns or the player's ad kinds change, provided banners are
 * allowed.
 */
#include "game/ads/BannerManager.h"

namespace game {

void BannerManager::Start() {
    if (playerAdsType) playerAdsType->AddOnValueChange(this, &BannerManager::OnPlayerAdsTypeChanged);
}

void BannerManager::OnDestroy() {
    if (playerAdsType) playerAdsType->RemoveOnValueChange(this, &BannerManager::OnPlayerAdsTypeChanged);
}

void BannerManager::OnLevelSpawned() { RefreshBanner(1.0f); }

void BannerManager::OnPlayerAdsTypeChanged(AdsType) { RefreshBanner(1.0f); }

void BannerManager::RefreshBanner(float loadDelay) {
    // Stopping comes before the checks, so losing the Banner kind also cancels a pending wait. It
    // ends every coroutine of this component.
    StopAllCoroutines();
    if (_bannerShowing || !playerAdsType) return;
    if (BitMask::HasAny(playerAdsType->ValueOr(), AdsType::Banner))
        loadRoutine_ = StartCoroutine(LoadAfterSeconds(loadDelay));
}

engine::Routine BannerManager::LoadAfterSeconds(float seconds) { co_await engine::WaitForSeconds(seconds); }

}  // namespace game
