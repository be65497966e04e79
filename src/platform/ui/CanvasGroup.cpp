#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
    Effect e;
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) return e;
        }
    }
    return e;
}

}  // namespace engine
