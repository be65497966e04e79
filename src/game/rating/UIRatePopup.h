#pragma once
// The game's own rating panel: offered on the 6th level and every 10th after it, once per
// level, until the player rated. Rate opens the store page; later closes the panel. Both raise
// data-bank events with the number of times the panel was presented.
#include <memory>
#include <string>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/rating/INativePopup.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class UIRatePopup : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIRatePopup)
    static constexpr const char* kPresentedCountKey = "Rating_Presented_Count";
    static constexpr const char* kAlreadyPresentedKey = "Rating_Presented";
    static constexpr const char* kGameRatedKey = "Rating_GameRated";
    static constexpr const char* kDismissedLevelKey = "Rating_Dismissed_Level";
    static int MinimumLevelToShow() { return 6; }
    static int LevelGapBeforeShowingAgain() { return 10; }

    std::shared_ptr<INativePopup> _popup;
    std::string iosStoreId;
    IntScriptableData* currentLevel = nullptr;  // 0-based
    BoolScriptableEvent* onBeatLevel = nullptr;
    ScriptableEvent<>* onLevelEnd = nullptr;
    IntScriptableEvent* onGameRated = nullptr;
    IntScriptableEvent* onRatingLater = nullptr;

    static int PresentedCount();
    static bool AlreadyPresented();
    static bool GameRated();
    void SetGameRated(bool rated);

    // 1-based level.
    static bool ShouldShowAtLevel(int level);
    bool ShouldShow() const;

    void Rate();
    void Later();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int Level() const;
    void Close();
    void OnBeatLevel(bool win);
    void OnLevelEnd();
};

}  // namespace game
