#pragma once
// The hook point for economy tracking: every gem source and sink, idle-upgrade purchase and
// random unlock passes through here. No tracking service is part of the game, so the hooks
// deliberately record nothing; a tracking SDK would be forwarded to from them.
#include <string>

#include "game/foundation/Singletons.h"

namespace engine {
class Scene;
}

namespace game {

class IncrementalDataBase;
class MyUnlockableAsset;

class EconomyManager : public SceneSingleton<EconomyManager> {
public:
    ENGINE_TYPE_NAME(EconomyManager)
    static constexpr const char* kMainSceneName = "Main";

    void TrackCurrencySource(const std::string& currency, int amount, const std::string& itemType,
                             const std::string& itemId);
    void TrackCurrencySink(const std::string& currency, int amount, const std::string& itemType,
                           const std::string& itemId);
    void TrackCurrencySink(int amount, const std::string& itemType, const std::string& itemId);
    void OnIdleUpgradeBought(IncrementalDataBase* upgrade);
    void OnShopItemRandomUnlock(MyUnlockableAsset* item, int cost);

    bool IsListeningToGallery() const { return _listeningToGallery; }

    void OnDestroy() override;

protected:
    void OnInstanceAccepted() override;

private:
    void OnSceneLoaded(engine::Scene* scene);
    bool _listeningToGallery = false;
};

}  // namespace game
