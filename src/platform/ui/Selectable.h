#pragma once
// Base of the controls the pointer works (buttons, toggles, sliders, input fields): whether
// it reacts (`interactable`, and every fading group above allowing it), and the colour tint
// of its target graphic for the states normal / highlighted (pointer over it) / pressed /
// disabled, faded over `colors.fadeDuration` seconds of real time. The tint multiplies the
// graphic's own colour, so game code may still set `Image::color`. An optional press scale
// shrinks (or grows) the control while it is held.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventData.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    const char* TypeName() const override { return "Selectable"; }
    ENGINE_REFERENCES(Component, targetGraphic)

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by the transition (the graphic on the same object when not set).
    Ref<Graphic> targetGraphic;
    // Scale while pressed, 1 = none (0.95 gives a small push-in).
    float pressScale = 1.f;

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void ApplyTransition(bool instant);

private:
    void ReleasePressScale();
    bool pressed_ = false;
    bool hovered_ = false;
    bool scaled_ = false;
    Vector3 unpressedScale_{1};
};

}  // namespace engine
