/*
 * Turns its button off on a click and back on at each enable and disable.
 */
#include "game/ui/UIButtonOneTime.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void UIButtonOneTime::Awake() {
    _button = gameObject()->GetComponent<engine::Button>();
    if (_button) _button->onClick.Add(this, &UIButtonOneTime::OnClicked);
}

void UIButtonOneTime::OnDestroy() {
    // The button must not keep a callback to a destroyed component.
    if (_button) _button->onClick.Remove(this, &UIButtonOneTime::OnClicked);
}

void UIButtonOneTime::SetClickable(bool on) {
    if (_button) _button->interactable = on;
}

// Called through onClick like the button's other listeners.
void UIButtonOneTime::OnClicked() { SetClickable(false); }
void UIButtonOneTime::OnEnable() { SetClickable(true); }
void UIButtonOneTime::OnDisable() { SetClickable(true); }

}  // namespace game
