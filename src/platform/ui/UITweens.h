#pragma once
// Tween shortcuts for UI properties, in the style of the transform shortcuts. Each one is bound
// to the component it drives: it stops silently when that component is destroyed, and
// DOKill(component) / DOComplete(component) find it. Scale tweens of UI objects are the
// transform ones (DOScale(rect->transform(), ...)), also offered here for RectTransforms.
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Alpha of an image's or a text's colour (any graphic).
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, const Color& end, float duration);
Tween DOFillAmount(Image* image, float end, float duration);
Tween DOAnchorPos(RectTransform* rect, const Vector2& end, float duration);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration);
Tween DOSizeDelta(RectTransform* rect, const Vector2& end, float duration);
// Sets the slider's value (raising its onValueChanged) each frame.
Tween DOValue(Slider* slider, float end, float duration);
Tween DOScale(RectTransform* rect, float end, float duration);
Tween DOScale(RectTransform* rect, const Vector3& end, float duration);

}  // namespace engine
