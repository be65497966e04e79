/*
 * Keeps a value within its range, shows it through the anchors of the fill and handle, and turns
 * pointer positions back into values. Both setters, the normalized setter and the pointer handlers
 * end in `Set`, which limits the value, updates the visuals and then notifies. Drawing and pointer
 * input must agree on axis and reversal, or the handle would leave the pointer.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    return math::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float v, bool notify) {
    // `std::clamp` needs ordered limits, so a range with its ends swapped is sorted first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, which `OnEnable` relies on, and before the callback, so
    // listeners find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn(0), mx(1);
        // With n = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed.
        if (reversed)
            mn[axis] = 1.f - n;
        else
            mx[axis] = n;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
        fill->Sync();
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn(0), mx(1);
        // Equal anchors pin the handle to one position along the axis while it spans the other.
        mn[axis] = mx[axis] = reversed ? 1.f - n : n;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
        handle->Sync();
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenToLocal(screenPoint, local)) return;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    Rect r = area->rect();
    // Across an area from -100 to 100, a local 50 gives 0.75, or 0.25 once reversed.
    float n = math::InverseLerp(r.min()[axis], r.max()[axis], local[axis]);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
