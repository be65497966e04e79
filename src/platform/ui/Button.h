#pragma once
// A button: a press and release on it runs `onClick` while it is interactable.
#include "platform/core/Callback.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }
    ENGINE_REFERENCES(Selectable, onClick)
    CallbackList<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
