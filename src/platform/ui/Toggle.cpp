/*
 * Keeps a toggle's value, check mark and group membership in step. Clicks and the public setters
 * all end in Set, which settles the value with the group, refreshes the graphic and raises the
 * event last. The toggle is registered with its group only while active and enabled.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get(); old && isActiveAndEnabled()) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        // Needs the registration above: the toggles being turned off ask AnyTogglesOn, and would
        // switch back on if this one were not found.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    bool was = isOn_;
    // Stored before the group is asked, since AnyTogglesOn reads it. Turning off the only toggle
    // on thus finds none on and restores true; the value then equals `was`, so no event is raised.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on stays on unless the group allows none.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    UpdateGraphic();
    if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
