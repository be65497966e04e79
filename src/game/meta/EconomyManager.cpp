/*
 * Keeps the tracking hooks, which are empty, and controls when the gallery is listened to. Being
 * accepted as the instance subscribes to scene loads, and the first load of the "Main" scene
 * subscribes to random unlocks. OnDestroy takes both subscriptions back.
 */
#include "game/meta/EconomyManager.h"

#include "game/meta/GalleryEvents.h"
#include "platform/core/Scene.h"
#include "platform/loop/SceneManager.h"

namespace game {

void EconomyManager::TrackCurrencySource(const std::string&, int, const std::string&, const std::string&) {}
void EconomyManager::TrackCurrencySink(const std::string&, int, const std::string&, const std::string&) {}
void EconomyManager::TrackCurrencySink(int, const std::string&, const std::string&) {}
void EconomyManager::OnIdleUpgradeBought(IncrementalDataBase*) {}
void EconomyManager::OnShopItemRandomUnlock(MyUnlockableAsset*, int) {}

void EconomyManager::OnInstanceAccepted() {
    engine::SceneManager::sceneLoaded().Add(this, &EconomyManager::OnSceneLoaded);
}

void EconomyManager::OnSceneLoaded(engine::Scene* scene) {
    // The flag keeps a reload of the main scene from subscribing twice, which would report each
    // unlock twice.
    if (_listeningToGallery || !scene || scene->name() != kMainSceneName) return;
    GalleryEvents::ItemRandomUnlocked().Add(this, &EconomyManager::OnShopItemRandomUnlock);
    _listeningToGallery = true;
}

void EconomyManager::OnDestroy() {
    SceneSingleton<EconomyManager>::OnDestroy();
    engine::SceneManager::sceneLoaded().Remove(this, &EconomyManager::OnSceneLoaded);
    GalleryEvents::ItemRandomUnlocked().Remove(this, &EconomyManager::OnShopItemRandomUnlock);
    _listeningToGallery = false;
}

}  // namespace game
