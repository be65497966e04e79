/*
 * Implements what graphics share: geometry and hit tests forwarded to the RectTransform, with
 * empty results when there is none, and the timed tint. CrossFadeColor sets up a fade, and
 * AdvanceTint moves tint_ along it until it equals the target.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransformOf(this); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint, false);
}

float Graphic::brightness() const { return material ? material->GetFloat("_Brightness", 1.f) : 1.f; }

void Graphic::CrossFadeColor(const Color& target, float duration) {
    // Asking again for a target that is being faded to, or is already reached, changes nothing, so
    // repeated calls do not restart the fade.
    if (target == tintTarget_ && (tintElapsed_ < tintDuration_ || tint_ == target)) return;
    tintFrom_ = tint_;
    tintTarget_ = target;
    tintDuration_ = duration;
    tintElapsed_ = 0.f;
    // With the target already reached, AdvanceTint returns at once.
    if (duration <= 0.f) tint_ = target;
}

void Graphic::AdvanceTint(float dt) {
    if (tint_ == tintTarget_) return;
    tintElapsed_ += dt;
    float t = tintDuration_ > 0 ? math::Clamp01(tintElapsed_ / tintDuration_) : 1.f;
    tint_ = Color::Lerp(tintFrom_, tintTarget_, t);
}

}  // namespace engine
