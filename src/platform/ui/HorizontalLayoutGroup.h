#pragma once
// Children side by side, left to right.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine
