#pragma once
// A fading group: its alpha multiplies the alpha of everything drawn below it (nested groups
// multiply), `interactable` false makes every selectable below it non-interactable, and
// `blocksRaycasts` false lets the pointer pass through everything below it.
// `ignoreParentGroups` starts a fresh product at this group.
#include "platform/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    const char* TypeName() const override { return "CanvasGroup"; }
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above and on an object allow, multiplied down the hierarchy.
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* object);
};

}  // namespace engine
