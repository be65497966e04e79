/*
 * Compares two boxes each frame and turns the result into a hover state; only a change of that
 * state starts a tween, so a steady overlap leaves the running animation alone. Update feeds
 * SetHovered, which replaces the sequence held in the slot, and OnDisable puts the resting look
 * back without animating.
 */
#include "game/ui/AdvancedRewardMultiplierGraduation.h"

#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace game {

void AdvancedRewardMultiplierGraduation::Update() {
    // A hidden cursor (before the bar has appeared) is no cursor.
    if (!_arrow || !_gauge || !rectTransform || !_arrow->gameObject()->activeInHierarchy()) {
        SetHovered(false);
        return;
    }
    engine::Rect mark =
        engine::RectTransformUtility::CalculateRelativeRectTransformBounds(_gauge.get(), rectTransform.get());
    engine::Rect cursor =
        engine::RectTransformUtility::CalculateRelativeRectTransformBounds(_gauge.get(), _arrow.get());
    SetHovered(mark.Overlaps(cursor));
}

void AdvancedRewardMultiplierGraduation::KillSequence() {
    _hoveredSequence.sequence.Kill();
    _hoveredSequence.sequence = engine::Sequence();
}

void AdvancedRewardMultiplierGraduation::SetHovered(bool hovered) {
    if (hovered == _hovered) return;
    _hovered = hovered;
    KillSequence();
    engine::Sequence s = engine::DOTween::Sequence();
    if (scaleTransform) s.Join(engine::DOScale(scaleTransform.get(), hovered ? hoveredScale : 1.f, hoverAnimDuration));
    if (useText && text) s.Join(engine::DOColor(text.get(), hovered ? hoverColor : defaultColor, hoverAnimDuration));
    // The id marks this particular sequence: completion empties the slot only if it still holds
    // the same one, so a late callback cannot drop the handle of a newer animation.
    std::uint64_t id = s.id;
    engine::Ref<AdvancedRewardMultiplierGraduation> self = this;
    s.OnComplete([self, id] {
        if (auto* g = self.get(); g && g->_hoveredSequence.sequence.id == id)
            g->_hoveredSequence.sequence = engine::Sequence();
    });
    _hoveredSequence.sequence = s;
}

void AdvancedRewardMultiplierGraduation::OnDisable() {
    // Written directly, because SetHovered would start a tween on a mark being switched off;
    // clearing it also lets the next overlap count as a change.
    _hovered = false;
    KillSequence();
    if (scaleTransform) scaleTransform->transform()->SetLocalScale(engine::Vector3(1.f));
    if (text) text->color = defaultColor;
}

}  // namespace game
