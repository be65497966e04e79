/*
 * Ties interstitials to level progress: it listens for the level-ready event from awake to
 * destruction and on each report decides whether interstitials are on. The interval is handed over
 * just once, at awake.
 */
#include "game/ads/InitializeMonetization.h"

#include "game/ads/InterstitialManager.h"
#include "game/ads/RemoteConfig.h"
#include "game/persistence/SaveData.h"

namespace game {

void InitializeMonetization::OnSingletonAwake() {
    if (onLevelReady) onLevelReady->AddOnInvoked(this, &InitializeMonetization::OnLevelReady);
    if (InterstitialManager* manager = InterstitialManager::Instance())
        manager->SetInterstitialInterval(RemoteConfig().InterstitialInterval());
    else
        engine::Debug::LogWarning("InitializeMonetization: no InterstitialManager in the scene");
}

void InitializeMonetization::OnSingletonDestroy() {
    if (onLevelReady) onLevelReady->RemoveOnInvoked(this, &InitializeMonetization::OnLevelReady);
}

void InitializeMonetization::OnLevelReady() {
    InterstitialManager* manager = InterstitialManager::Instance();
    if (!manager) return;
    int level = 0;
    // If no value can be read, level keeps its preset 0 and the first level is assumed.
    if (currentLevel) currentLevel->TryGetValue(level);
    // The level is 0-based and the minimum 1-based: with a minimum of 3, index 1 gives 2 and
    // switches off, index 2 gives 3 and passes.
    if (level + 1 < RemoteConfig().InterstitialMinLevel())
        manager->SetInterstitialsEnabled(false);
    else
        manager->SetInterstitialsEnabled(SaveData::GetBool("UAShowInterstitials", true));
}

}  // namespace game
