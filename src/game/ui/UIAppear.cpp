/*
 * Runs a scale tween and, if the object has a CanvasGroup, a fade beside it. The scale tween alone
 * decides when the panel counts as shown.
 */
#include "game/ui/UIAppear.h"

#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"

namespace game {

void UIAppear::OnEnable() {
    engine::Transform* t = transform();
    engine::DOKill(t);
    t->SetLocalScale(engine::Vector3(fromScale, fromScale, 1.f));
    _appearing = true;
    // The callback captures a Ref instead of this and checks it before calling Finished.
    engine::Ref<UIAppear> self = this;
    engine::DOScale(t, engine::Vector3(1.f), duration)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([self] {
            if (UIAppear* a = self.get()) a->Finished();
        });
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::DOKill(group);
        group->alpha = 0.f;
        // The fade takes 0.21 of the default 0.35 seconds, after the same delay.
        engine::DOFade(group, 1.f, duration * 0.6f).SetDelay(delay).SetUpdate(true);
    }
}

void UIAppear::OnDisable() {
    _appearing = false;
    engine::DOKill(transform());
    if (auto* group = GetComponent<engine::CanvasGroup>()) engine::DOKill(group);
}

void UIAppear::Finished() {
    // Cleared first, so an onShown listener asking IsAppearing gets false.
    _appearing = false;
    onShown.Invoke();
}

}  // namespace game
