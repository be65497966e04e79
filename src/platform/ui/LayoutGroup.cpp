/*
 * Shared tools with which layout groups measure and place their children. A group collects the
 * children, asks for their sizes along an axis, finds where the block starts with AlignmentOffset
 * and writes each result with SetChildAlongAxis. Nothing is remembered between calls.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        GameObject* g = t->gameObject();
        if (!g->activeInHierarchy()) continue;
        RectTransform* rt = g->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement does not keep its object out.
        if (auto* le = g->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::PreferredSize(const RectTransform* child, int axis) {
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        // Zero counts as a set size; only negative values fall through to the text or the current
        // size.
        if (v >= 0) return v;
    }
    if (auto* text = child->GetComponent<Text>(); text && text->enabled())
        return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    return child->rect().size()[axis];
}

float LayoutGroup::MinSize(const RectTransform* child, int axis) {
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        if (v >= 0) return v;
    }
    return 0.f;
}

float LayoutGroup::FlexibleSize(const RectTransform* child, int axis) {
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0.f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    Vector2 ap = child->anchoredPosition();
    if (child->anchorMin != Vector2(0, 1) || child->anchorMax != Vector2(0, 1)) {
        // Keep the current size when switching to top-left anchors.
        Vector2 current = child->rect().size();
        child->anchorMin = child->anchorMax = Vector2(0, 1);
        // With both anchors at one point the size delta is the size itself, so `current` can be
        // stored directly.
        child->sizeDelta = current;
    }
    if (setSize)
        child->sizeDelta[axis] = size;
    else
        size = child->sizeDelta[axis];
    // Turns the near edge into the pivot's position, with y negated because it grows upward. At
    // `pos` 10 with size 40 and pivot 0.5, x becomes 30 and y becomes -30. The other axis keeps
    // its old value, so a child needs one call per axis.
    if (axis == 0)
        ap.x = pos + size * child->pivot.x;
    else
        ap.y = -(pos + size * (1.f - child->pivot.y));
    child->SetAnchoredPosition(ap);
}

float LayoutGroup::AlignmentOffset(int axis, float available, float used) const {
    int a = static_cast<int>(childAlignment);
    // Along x: 0 left, 1 centre, 2 right; along y (from the top): 0 upper, 1 middle, 2 lower.
    int k = axis == 0 ? a % 3 : a / 3;
    // The factor gives none, half or all of the free space: 300 available and 100 used shift a
    // centred block by 100. A block that is too long gets a negative offset unless it is aligned
    // to the start.
    return (available - used) * 0.5f * static_cast<float>(k);
}

}  // namespace engine
