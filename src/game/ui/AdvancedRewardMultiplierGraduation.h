#pragma once
// One mark of the reward bar's gauge (a zone's label): it grows and changes colour while the
// cursor's box touches its own, both measured in the gauge's space.
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/tween/Tween.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AdvancedRewardMultiplierGraduation : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(AdvancedRewardMultiplierGraduation)
    ENGINE_REFERENCES(engine::MonoBehaviour, rectTransform, scaleTransform, text, _arrow, _gauge)

    // A running hover animation; a copy of the mark never shares the original's.
    struct SequenceSlot {
        engine::Sequence sequence;
        SequenceSlot() = default;
        SequenceSlot(const SequenceSlot&) {}
        SequenceSlot& operator=(const SequenceSlot&) { return *this; }
    };

    SequenceSlot _hoveredSequence;
    bool _hovered = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> scaleTransform;
    bool useText = true;
    engine::Ref<engine::Text> text;
    float hoveredScale = 1.2f;
    float hoverAnimDuration = 0.2f;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color hoverColor{0, 1, 0, 1};

    engine::RectTransform* Arrow() const { return _arrow.get(); }
    void SetArrow(engine::RectTransform* arrow) { _arrow = arrow; }
    engine::RectTransform* Gauge() const { return _gauge.get(); }
    void SetGauge(engine::RectTransform* gauge) { _gauge = gauge; }

    bool IsHovered() const { return _hovered; }
    // A change starts the animation toward the new state; the same state again does nothing.
    void SetHovered(bool hovered);

    void Update() override;
    void OnDisable() override;

private:
    void KillSequence();
    engine::Ref<engine::RectTransform> _arrow, _gauge;
};

}  // namespace game
