#pragma once
// Clips what is drawn below this object to its rectangle (screen-aligned bounds, in pixels)
// without needing a graphic; the pointer cannot hit the clipped-away parts either. Nested
// clipping areas intersect.
#include "platform/core/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    const char* TypeName() const override { return "RectMask2D"; }
};

}  // namespace engine
