#pragma once
// The panel after a won level: the next monster's progress gauge (and its unlock screen when
// the gauge is full), then the gem reward with the multiplier bar when a video is ready or a
// plain next-level button, and finally the gems flying to the wallet before the next level.
#include <string>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AdvancedRewardMultiplier;
class AssetProgressionGauge;
class UISendToWallet;

class WinScreen : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(WinScreen)
    ENGINE_REFERENCES(engine::MonoBehaviour, nextCharacterProgression, collectGemsBlock, rewardMultiplier, moneyGroup,
                      nextLevelButton, winScreenSendToWallet, scoreMultiplierText, btnNext)
    static constexpr const char* kGaugePlacement = "fast_mfzs";
    static constexpr const char* kMultiplierPlacement = "level_win_mfzs";

    engine::Ref<AssetProgressionGauge> nextCharacterProgression;
    engine::Ref<engine::GameObject> collectGemsBlock;
    engine::Ref<AdvancedRewardMultiplier> rewardMultiplier;
    engine::Ref<engine::RectTransform> moneyGroup;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<UISendToWallet> winScreenSendToWallet;
    engine::Ref<engine::Text> scoreMultiplierText;
    IntScriptableData* collectedCurrency = nullptr;
    IntScriptableData* endFightScore = nullptr;
    IntScriptableData* scoreMultiplier = nullptr;
    IntScriptableEvent* onRewardMultiplierGemsCollected = nullptr;
    ScriptableEvent<>* onClickedOnNextLevel = nullptr;
    engine::Ref<engine::GameObject> btnNext;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    engine::Routine Animate();
    void OnClickNext();
    engine::Routine GetNext();
    void AfterCharacterUnlockScreen();
    void OnRewardMultiplierGemsCollected(int amount);
    void OnClickOnNextLevel();
    void OnScoreMultiplierChanged(int score);
    engine::Routine GiveGemsAndGoToNextLevel(std::string itemId);
};

}  // namespace game
