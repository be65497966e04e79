/*
 * Turns pointer events and interactability into a tint and a press scale. The handlers keep two
 * flags, the current state is derived from them on demand, and `ApplyTransition` sends that
 * state's colour to the target graphic. `Update` repeats this, so a change of `interactable` or of
 * a group above shows without any notification, and then advances the fade in unscaled time.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/loop/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && enabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

// The order of the tests is the priority: a held control that stops being interactable shows as
// disabled although `pressed_` is still set.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTransition(true); }

// Clears the pointer state so the control does not come back held or shrunk; white is the neutral
// tint.
void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    ReleasePressScale();
    if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::White(), 0.f);
}

void Selectable::ApplyTransition(bool instant) {
    // Never set: the graphic on the same object (which may have been added after this).
    if (!targetGraphic.id()) targetGraphic = GetComponent<Graphic>();
    // A reference that was set but now yields null ends here, without falling back to the object's
    // own graphic.
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // Channels are capped at 1: with a multiplier of 2, 0.78 becomes 1 and an alpha of 0.5 becomes
    // 1.
    float m = colors.colorMultiplier;
    c = {std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f), std::min(c.a * m, 1.f)};
    g->CrossFadeColor(c, instant ? 0.f : colors.fadeDuration);
}

void Selectable::Update() {
    ApplyTransition(false);
    if (Graphic* g = targetGraphic.get()) g->AdvanceTint(Time::unscaledDeltaTime());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // Without the `scaled_` test, a second press before a release would store the shrunken scale
    // as the resting one.
    if (pressScale != 1.f && !scaled_) {
        unpressedScale_ = transform()->localScale();
        transform()->SetLocalScale(unpressedScale_ * pressScale);
        scaled_ = true;
    }
    ApplyTransition(false);
}

void Selectable::ReleasePressScale() {
    if (!scaled_) return;
    transform()->SetLocalScale(unpressedScale_);
    scaled_ = false;
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ReleasePressScale();
    ApplyTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTransition(false);
}

}  // namespace engine
