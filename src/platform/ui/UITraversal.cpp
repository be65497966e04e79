/*
 * Walks a canvas depth first, parents before children, and calls the visitor for each enabled
 * graphic with the state gathered from its ancestors. The state is passed by value, so what one
 * branch changes never reaches its siblings.
 */
#include "platform/ui/UITraversal.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

void Visit(GameObject* g, UINodeState state, const GraphicVisitor& visit) {
    if (!g->activeInHierarchy()) return;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Discards what was inherited before this group applies its own values: under a parent
        // alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores parents.
        if (group->ignoreParentGroups) {
            state.alpha = 1.f;
            state.interactable = state.blocksRaycasts = true;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    Mask* mask = g->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    RectMask2D* rectMask = g->GetComponent<RectMask2D>();
    if (rectMask && !rectMask->enabled()) rectMask = nullptr;
    for (auto& c : g->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->enabled() || graphic->IsDestroyRequested()) continue;
        UINodeState own = state;
        // Set on the copy, so a mask that hides its own graphic does not hide the children.
        own.visible = !mask || mask->showMaskGraphic;
        visit(graphic, own);
    }
    // Comes after the object's own graphics, so a mask clips its descendants but not itself.
    // Nested masks intersect, so the clip can only shrink further down.
    if (mask || rectMask) {
        if (RectTransform* rt = g->GetComponent<RectTransform>()) {
            Rect r = rt->screenRect();
            state.clip = state.clipped ? state.clip.Intersect(r) : r;
            state.clipped = true;
        }
    }
    for (Transform* child : g->transform()->children()) Visit(child->gameObject(), state, visit);
}

}  // namespace

void WalkCanvas(const Canvas* canvas, const GraphicVisitor& visit) {
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    Visit(canvas->gameObject(), UINodeState{}, visit);
}

}  // namespace engine
