#pragma once
// Connects the game's level, rating, shop and interstitial events to the analytics SDK, so the
// analytics file tells a designer what players did: "Interstitial:{step}:{placement}",
// "Level:Start|Win|Lose|Next|Retry:{level}", "Rating:Rated|Later" and "Shop:RandomUnlock:{item}".
// Unsubscribes safely when the interstitial or currency manager is already gone.
#include <string>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Scene;
}

namespace game {

class MyUnlockableAsset;

class AnalyticsManager : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(AnalyticsManager)

    IntScriptableData* currentLevel = nullptr;  // 0-based
    FloatScriptableData* levelDuration = nullptr;
    ScriptableEvent<>* levelStarted = nullptr;
    BoolScriptableEvent* levelOver = nullptr;
    IntScriptableData* gems = nullptr;
    IntScriptableData* collectedGems = nullptr;
    ScriptableEvent<>* onGoingToNextLevel = nullptr;
    ScriptableEvent<>* onRetryCurrentLevel = nullptr;
    IntScriptableEvent* onGameRated = nullptr;
    IntScriptableEvent* onGameRatingLater = nullptr;

    // 1-based.
    int Level() const;
    bool SubscribedToRandomUnlocks() const { return _subscribedToRandomUnlocks; }

    void OnInterstitialAdShowSucceeded(std::string placement);
    void OnInterstitialAdShowFailed(std::string placement);
    void OnInterstitialAdClosed(std::string placement);
    void OnLevelStarted();
    void OnLevelOver(bool won);
    void OnGoingToNextLevel();
    void OnRetryCurrentLevel();
    void OnRatingPopupGameRated(int presentedCount);
    void OnRatingPopupLater(int presentedCount);
    void OnItemRandomUnlocked(MyUnlockableAsset* item, int price);

    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr const char* IS_FORMAT = "Interstitial:{0}:{1}";
    static constexpr const char* IS_SHOWSUCCEDED = "ShowSucceeded";
    static constexpr const char* IS_CLOSED = "Closed";
    static constexpr const char* IS_FAILED = "Failed";

    void OnSceneLoaded(engine::Scene* scene);
    void SendLevelEvent(const char* step);
    bool _subscribedToRandomUnlocks = false;
};

}  // namespace game
