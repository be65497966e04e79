#pragma once
// Asks the publisher's star prompt to show (when its gates allow) when this screen first shows,
// unless the game's own rating panel is on screen.
#include "platform/loop/MonoBehaviour.h"

namespace game {

class UIRatePopup;

class TryShowRatingOnEnable : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(TryShowRatingOnEnable)
    ENGINE_REFERENCES(engine::MonoBehaviour, gamePanel)
    engine::Ref<UIRatePopup> gamePanel;
    void Start() override;
};

}  // namespace game
