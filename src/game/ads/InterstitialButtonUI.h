#pragma once
// A button that asks for an interstitial on `Placement`, `delay` seconds after it is clicked.
#include <string>

#include "platform/loop/MonoBehaviour.h"

namespace game {

class InterstitialButtonUI : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(InterstitialButtonUI)

    std::string Placement;
    float delay = 0;

    void Start() override;
    void OnDestroy() override;
    void OnClick();
    void Show();
};

}  // namespace game
