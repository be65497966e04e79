/*
 * Lays children out along one axis and aligns each on the other, with axis 0 as width and 1 as
 * height. A first pass measures sizes and weights, the spare room is then shared out, and a second
 * pass places each child inside its slot.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const int main = mainAxis_, cross = 1 - mainAxis_;
    Vector2 size = self->rect().size();
    Vector2 inner(size.x - padding.horizontal(), size.y - padding.vertical());
    Vector2 start(padding.left, padding.top);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // Main axis: sizes, then the spare room shared out by flexible weight.
    std::vector<float> sizes, slots, weights;
    // The early return for an empty list keeps size() - 1 from wrapping.
    float used = spacing * static_cast<float>(children.size() - 1), totalWeight = 0;
    for (RectTransform* c : children) {
        float s = control[main] ? std::max(MinSize(c, main), PreferredSize(c, main)) : c->rect().size()[main];
        // Forced expansion gives a weight of at least 1, so children with no flexible size still
        // get a share.
        float w = std::max(FlexibleSize(c, main), expand[main] ? 1.f : 0.f);
        sizes.push_back(s);
        weights.push_back(w);
        used += s;
        totalWeight += w;
    }
    float spare = std::max(0.f, inner[main] - used);
    slots = sizes;
    if (totalWeight > 0 && spare > 0) {
        for (size_t i = 0; i < children.size(); ++i) {
            // With 300 inside, two children of 100 and spacing 10, 90 is spare; weights 1 and 2
            // give 30 and 60 extra.
            float extra = spare * weights[i] / totalWeight;
            slots[i] += extra;
            if (control[main]) sizes[i] += extra;
        }
        // The slots now fill the inner length, so the block is aligned as one of that full length.
        used = inner[main];
    }
    float pos = start[main] + AlignmentOffset(main, inner[main], used);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        // Matters for children that keep their size in a wider slot; a controlled child grew along
        // with its slot.
        float inSlot = AlignmentOffset(main, slots[i], sizes[i]);
        SetChildAlongAxis(c, main, pos + inSlot, sizes[i], control[main]);
        pos += slots[i] + spacing;

        // A controlled child fills the cross axis when expanded, and otherwise takes its preferred
        // size, capped at the inner size.
        float crossSize = control[cross]
                              ? (expand[cross] ? inner[cross] : std::min(inner[cross], PreferredSize(c, cross)))
                              : c->rect().size()[cross];
        SetChildAlongAxis(c, cross, start[cross] + AlignmentOffset(cross, inner[cross], crossSize), crossSize,
                          control[cross]);
    }
}

}  // namespace engine
