#pragma once
// Overrides what layout groups read of an object: sizes below 0 are unset (the group then
// uses the text's preferred size, or the object's current size), `ignoreLayout` keeps the
// object out of its parent's layout entirely.
#include "platform/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    const char* TypeName() const override { return "LayoutElement"; }
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
