#pragma once
// The panel after a lost run or fight: once per level it offers a revive for a rewarded video;
// the other button gives up, keeping the gems collected, and restarts the level.
#include <string>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoseScreen : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(LoseScreen)
    ENGINE_REFERENCES(engine::MonoBehaviour, reviveBubble, characterThirdEvolutionImage, rvRevive, tryAgainButton,
                      tryAgainButtonText)
    static constexpr const char* kRevivePlacement = "level_fail_mfzs";

    engine::Ref<engine::GameObject> reviveBubble;
    engine::Ref<engine::Image> characterThirdEvolutionImage;
    engine::Ref<engine::Button> rvRevive;
    engine::Ref<engine::Button> tryAgainButton;
    engine::Ref<engine::Text> tryAgainButtonText;
    std::string refuseReviveText = "放 弃";
    std::string tryAgainText = "再来一次";
    IntScriptableData* collectedCurrency = nullptr;
    ScriptableEvent<>* onClickedOnTryAgain = nullptr;
    BoolScriptableData* playerRevived = nullptr;
    ScriptableEvent<>* onRvRevivePlayerRewarded = nullptr;

    void Start() override;
    void OnEnable() override;

    // Bound to the revive button.
    void OnRvRevivePlayer();
    void OnClickOnTryAgain();
    engine::Routine GiveGemsAndRetry();

private:
    void OnReviveWatched();
    void Caption(const std::string& text);
    // On "oppo" the screen's interstitial waited for the revive offer to go (the give-up shows it).
    bool _plaqueHeldForOffer = false;
};

}  // namespace game
