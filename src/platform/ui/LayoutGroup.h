#pragma once
// Base of the layout groups: they place (and optionally size) their active children inside
// their own rectangle minus the padding, every frame in the UI layout pass, before the
// children's own layout. Placed children get top-left anchors.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    virtual void ArrangeChildren() = 0;

protected:
    // Active children that take part in the layout, in hierarchy order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Preferred size of a child along an axis (0 = x, 1 = y).
    static float PreferredSize(const RectTransform* child, int axis);
    static float MinSize(const RectTransform* child, int axis);
    static float FlexibleSize(const RectTransform* child, int axis);
    // Places a child with its top-left-anchored rectangle at `pos` (from the parent's top-left
    // corner, growing right and down) with `size` along `axis`; sizes it when `setSize`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);
    // Offset of a block of `used` length inside `available` for the child alignment on an axis.
    float AlignmentOffset(int axis, float available, float used) const;
};

}  // namespace engine
