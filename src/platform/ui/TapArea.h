#pragma once
// "Tap anywhere": an invisible raycast target over its whole rectangle that raises `onTap`
// when the pointer goes down on it (the title screen's tap to start is wired through it).
// With `fillParent` (the default) it stretches over its parent when it wakes. As a UI
// target, the tap also sets EventSystem::pointerConsumedThisFrame, so it is not a game tap.
#include "platform/core/Callback.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"

namespace engine {

class TapArea : public Graphic, public IPointerDownHandler {
public:
    const char* TypeName() const override { return "TapArea"; }
    ENGINE_REFERENCES(Graphic, onTap)
    CallbackList<> onTap;
    bool fillParent = true;

    void Awake() override;
    void PopulateMesh(UIMesh&) const override {}
    void OnPointerDown(PointerEventData& e) override;
};

}  // namespace engine
