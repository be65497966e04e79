/*
 * Builds tweens that animate UI properties: a getter and a setter lambda over one component, plus
 * an end value and a duration. Some setters assign a field directly, while anchored positions and
 * slider values go through the component's own setter method. Apart from the two scale overloads,
 * which forward to the transform shortcuts, the functions here finish with SetTarget on the very
 * pointer their lambdas capture. The two must stay the same object, because the target is what
 * ties the tween's life to that pointer.
 */
#include "platform/ui/UITweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {

// The lambdas hold raw pointers: a tween bound to its target is never run once the target is gone.

Tween DOFade(Graphic* g, float endAlpha, float duration) {
    return Tween::ToAlpha([g] { return g->color; }, [g](const Color& c) { g->color = c; }, endAlpha, duration)
        .SetTarget(g);
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration)
        .SetTarget(group);
}

Tween DOColor(Graphic* g, const Color& end, float duration) {
    return Tween::To([g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, duration).SetTarget(g);
}

Tween DOFillAmount(Image* image, float end, float duration) {
    // Only the end is clamped, so asking for 1.5 fills to 1 and takes the full duration to get
    // there.
    return Tween::To([image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; },
                     math::Clamp01(end), duration)
        .SetTarget(image);
}

Tween DOAnchorPos(RectTransform* rect, const Vector2& end, float duration) {
    return Tween::To([rect] { return rect->anchoredPosition(); },
                     [rect](const Vector2& p) { rect->SetAnchoredPosition(p); }, end, duration)
        .SetTarget(rect);
}

Tween DOAnchorPosX(RectTransform* rect, float end, float duration) {
    return Tween::To([rect] { return rect->anchoredPosition().x; },
                     [rect](float x) {
                         // Y is read again at each write, not captured at the start, so an X tween
                         // and a Y tween can run on one rect without undoing each other.
                         rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                     },
                     end, duration)
        .SetTarget(rect);
}

Tween DOAnchorPosY(RectTransform* rect, float end, float duration) {
    return Tween::To([rect] { return rect->anchoredPosition().y; },
                     [rect](float y) {
                         // The mirror case: x is taken fresh from the rect at each write.
                         rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                     },
                     end, duration)
        .SetTarget(rect);
}

Tween DOSizeDelta(RectTransform* rect, const Vector2& end, float duration) {
    return Tween::To([rect] { return rect->sizeDelta; }, [rect](const Vector2& s) { rect->sizeDelta = s; }, end,
                     duration)
        .SetTarget(rect);
}

Tween DOValue(Slider* slider, float end, float duration) {
    return Tween::To([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, end, duration)
        .SetTarget(slider);
}

// No SetTarget here: the tween keeps whatever binding the transform shortcut gives it. The rect is
// dereferenced at once, so it must not be null.
Tween DOScale(RectTransform* rect, float end, float duration) { return DOScale(rect->transform(), end, duration); }
Tween DOScale(RectTransform* rect, const Vector3& end, float duration) {
    return DOScale(rect->transform(), end, duration);
}

}  // namespace engine
