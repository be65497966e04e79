/*
 * Updates canvas layout from the root down and hooks the toolkit into the engine. Event processing
 * and batching both run through the hooks set here, and each brings the layout up to date before
 * using it.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBatcher.h"

namespace engine {
namespace {

// Parents settle before children: the object syncs its own rectangle, its enabled layout groups
// then arrange the children, and only then does the recursion reach them. Inactive objects are
// skipped with their whole subtree.
void LayoutObject(GameObject* g) {
    if (!g->activeInHierarchy()) return;
    if (RectTransform* rt = g->GetComponent<RectTransform>()) rt->Sync();
    for (LayoutGroup* group : g->GetComponents<LayoutGroup>())
        if (group->enabled()) group->ArrangeChildren();
    for (Transform* child : g->transform()->children()) LayoutObject(child->gameObject());
}

}  // namespace

void UISystem::UpdateLayout(const Canvas* canvas) {
    if (!canvas) return;
    canvas->ApplyScreen();
    LayoutObject(canvas->gameObject());
}

void UISystem::UpdateLayout() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) UpdateLayout(c);
}

void UISystem::EnsureInstalled() {
    static bool installed = false;
    // Later calls do nothing, so the hook, reset handler and overlay builder are each added once.
    if (installed) return;
    installed = true;
    Input::InstallFrameHook();
    Engine::Get().AddHook(
        FramePhase::InputPoll, 10,
        [](float) { EventSystem::Process(); },  // the raycast brings the layout up to date first
        "ui events");
    Engine::Get().AddResetHandler([] { EventSystem::Reset(); });
    Overlay::AddBuilder(kOverlayOrder, [](OverlayDrawList& list) { UIBatcher::Build(list); });
}

}  // namespace engine
