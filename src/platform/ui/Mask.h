#pragma once
// Clips what is drawn below this object to its rectangle (the screen-aligned bounds of it,
// in pixels), and keeps the pointer from hitting clipped-away parts. `showMaskGraphic`
// false hides the graphic on the mask's own object while it still clips (and still takes
// the pointer, as the scroll area of a pager should).
#include "platform/core/Component.h"

namespace engine {

class Mask : public Component {
public:
    const char* TypeName() const override { return "Mask"; }
    bool showMaskGraphic = true;
};

}  // namespace engine
