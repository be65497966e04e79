/*
 * Hit-tests a point with the same canvas walk that drawing uses, then reverses the order so the
 * topmost graphic leads. Layout is updated first, so hits match current positions.
 */
#include "platform/ui/UIRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITraversal.h"

namespace engine {

std::vector<RaycastResult> UIRaycaster::RaycastAll(const Vector2& p) {
    std::vector<RaycastResult> out;
    UISystem::UpdateLayout();
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        std::vector<RaycastResult> hits;
        WalkCanvas(canvas, [&](Graphic* g, const UINodeState& s) {
            // s.visible plays no part, so a graphic its mask does not show can still be hit.
            if (!g->raycastTarget || !s.blocksRaycasts) return;
            if (s.clipped && !s.clip.Contains(p)) return;
            if (!g->Raycast(p)) return;
            hits.push_back({g, g->gameObject(), canvas, s.interactable});
        });
        // The walk yields draw order: A, B, C drawn in turn are appended as C, B, A.
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

RaycastResult UIRaycaster::Raycast(const Vector2& p) {
    std::vector<RaycastResult> all = RaycastAll(p);
    return all.empty() ? RaycastResult{} : all.front();
}

}  // namespace engine
