#include "game/ui/IntDataText.h"

#include "platform/tween/Shortcuts.h"

namespace game {

// From the shown value (offset included) to the new one, each step adding the offset again.
engine::Tween IntDataText::CreateAnimateTween(int start, int end, float duration) {
    engine::Ref<IntDataText> self = this;
    return engine::DOVirtual::Float(static_cast<float>(start), static_cast<float>(end), duration,
                                    [self](float value) {
                                        if (IntDataText* t = self.get())
                                            t->UpdateText(static_cast<int>(std::nearbyint(value)));
                                    })
        .SetTarget(this);
}

}  // namespace game
