#pragma once
// Children one under another, top to bottom.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
