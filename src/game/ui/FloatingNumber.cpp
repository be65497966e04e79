/*
 * Runs scale, move and fade tweens together on enabling, timed as fractions of one duration, and
 * kills them on disabling so that a reused object starts without leftovers.
 */
#include "game/ui/FloatingNumber.h"

#include "platform/tween/Shortcuts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UITweens.h"

namespace game {

void FloatingNumber::KillTweens() {
    engine::DOKill(transform());
    for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true)) engine::DOKill(g);
}

void FloatingNumber::OnEnable() {
    KillTweens();
    engine::Transform* t = transform();
    t->SetLocalScale(engine::Vector3(0.6f));
    engine::DOScale(t, popScale, duration * 0.25f).SetEase(engine::Ease::OutBack);
    // Delayed until the first scale ends: with a duration of 0.5 it runs from 0.125 to 0.375
    // seconds.
    engine::DOScale(t, 1.f, duration * 0.5f).SetDelay(duration * 0.25f);
    engine::Vector3 from = t->localPosition();
    engine::DOLocalMove(t, from + engine::Vector3(0, rise, 0), duration).SetEase(engine::Ease::OutCubic);
    for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true)) {
        engine::Color c = g->color;
        // An earlier fade may have left the alpha at 0.
        c.a = 1.f;
        g->color = c;
        engine::DOFade(g, 0.f, duration * 0.45f).SetDelay(duration * 0.55f);
    }
}

void FloatingNumber::OnDisable() { KillTweens(); }

}  // namespace game
