#pragma once
// A toggle: a click flips `isOn` and raises `onValueChanged(isOn)`; its `graphic` (a check
// mark) is enabled only while on. In a ToggleGroup, turning one on turns the others off, and the
// last one on cannot be turned off unless the group allows it.
#include "platform/core/Callback.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Toggle"; }
    ENGINE_REFERENCES(Selectable, graphic, onValueChanged, group_)
    Ref<Graphic> graphic;
    CallbackList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool value, bool notify);
    void UpdateGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
