#pragma once
// Children in a row (horizontal) or a column (vertical) with spacing. With `childControl*`
// the group sets the children's sizes (their preferred sizes, or LayoutElement's); with
// `childForceExpand*` the spare room goes to the children (controlled children grow, others
// get wider slots they are aligned in). Children otherwise keep their sizes and the block is
// placed by the child alignment.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;
    void ArrangeChildren() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    int mainAxis_;
};

}  // namespace engine
