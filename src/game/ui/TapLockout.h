#pragma once
// Keeps a screen from taking taps for its first moments: fight taps and taps meant for what was
// on screen before land on an invisible shield over the screen instead of on its buttons. The
// time counts only while the game runs (not under a full-screen ad), so the shield outlasts an
// interstitial that opens with the screen. The buttons keep their normal look meanwhile.
#include "platform/loop/MonoBehaviour.h"

namespace game {

class TapLockout : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(TapLockout)
    ENGINE_REFERENCES(engine::MonoBehaviour, shield)
    float lockSeconds = 0.6f;
    // A raycast target over the whole screen, drawn last (content makes it the last child).
    engine::Ref<engine::GameObject> shield;

    bool locked() const { return _remaining > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float _remaining = 0;
};

}  // namespace game
