/*
 * Keeps an index into a list of names and advances it after each caption change, so it points at
 * the next caption, not the shown one.
 */
#include "game/ui/ChangeButtonText.h"

#include "platform/ui/Text.h"

namespace game {

void ChangeButtonText::Start() {
    if (!AnimationNames.empty()) AnimationSelected = AnimationNames.front();
}

void ChangeButtonText::ChangeText() {
    if (AnimationNames.empty()) return;
    // An index outside the list, such as 5 with three names, restarts at 0.
    if (ValuetoGet < 0 || ValuetoGet >= static_cast<int>(AnimationNames.size())) ValuetoGet = 0;
    if (auto* label = GetComponentInChildren<engine::Text>(true)) label->text = AnimationNames[ValuetoGet];
    ValuetoGet = ValuetoGet + 1 >= static_cast<int>(AnimationNames.size()) ? 0 : ValuetoGet + 1;
}

}  // namespace game
