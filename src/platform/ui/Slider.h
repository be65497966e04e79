#pragma once
// A slider: a value between minValue and maxValue (0..1 by default), shown by a fill
// rectangle that stretches from the start to the value and a handle placed at it. Pressing
// or dragging on it sets the value from the pointer (measured across the handle's parent, or
// the fill's parent, or the slider's own rectangle), when interactable. Changing the value
// raises `onValueChanged(value)`.
#include "platform/core/Callback.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    const char* TypeName() const override { return "Slider"; }
    ENGINE_REFERENCES(Selectable, fillRect, handleRect, onValueChanged)

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    CallbackList<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void SetFromPointer(const Vector2& screenPoint);
    float value_ = 0.f;
};

}  // namespace engine
