#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
    Effect e;
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        // Read in place: selectables ask this every frame, up through a dozen objects.
        for (const auto& c : t->gameObject()->components()) {
            CanvasGroup* g = GameObject::As<CanvasGroup>(c.get());
            if (!g || c->IsDestroyRequested() || !g->enabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) return e;
        }
    }
    return e;
}

}  // namespace engine
