#pragma once
// Makes its toggles mutually exclusive (tabs). With `allowSwitchOff` false one toggle stays
// on: the first registered toggle is turned on when the group starts with none on.
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    const char* TypeName() const override { return "ToggleGroup"; }
    ENGINE_REFERENCES(Component, toggles_)
    bool allowSwitchOff = false;

    void Start() override;
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
