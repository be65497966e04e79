#pragma once
// A button that takes one press per showing: pressed, it stops taking taps until its object is
// hidden and shown again (a claim that must not run twice).
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
}

namespace game {

class UIButtonOneTime : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIButtonOneTime)
    ENGINE_REFERENCES(engine::MonoBehaviour, _button)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void SetClickable(bool on);
    engine::Ref<engine::Button> _button;
};

}  // namespace game
