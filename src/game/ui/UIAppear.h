#pragma once
// The appearance animation of a panel: each time it is switched on it grows from `fromScale`
// and fades in (through its fading group, when it has one) over `duration` seconds of real
// time, then raises `onShown` (the reward bar starts its cursor from there).
#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/tween/Tween.h"

namespace game {

class UIAppear : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIAppear)
    ENGINE_REFERENCES(engine::MonoBehaviour, onShown)
    float fromScale = 0.7f;
    float duration = 0.35f;
    float delay = 0.f;
    engine::CallbackList<> onShown;

    void OnEnable() override;
    void OnDisable() override;
    bool IsAppearing() const { return _appearing; }

private:
    void Finished();
    bool _appearing = false;
};

}  // namespace game
