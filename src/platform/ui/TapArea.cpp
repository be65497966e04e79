/*
 * Optionally stretches over its parent on waking and raises `onTap` on pointer down, without
 * waiting for release.
 */
#include "platform/ui/TapArea.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void TapArea::Awake() {
    if (!fillParent) return;
    if (RectTransform* rt = rectTransform()) rt->StretchToParent();
}

void TapArea::OnPointerDown(PointerEventData&) { onTap.Invoke(); }

}  // namespace engine
