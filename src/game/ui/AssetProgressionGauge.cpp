/*
 * Moves a character's progression one win forward and shows it as a percentage and a filled image.
 * Animate stores the new value and counts up to it; GetAnim plays the pop only if the stored value
 * has reached 100, so it belongs after Animate.
 */
#include "game/ui/AssetProgressionGauge.h"

#include <algorithm>
#include <cmath>

#include "game/meta/CharacterType.h"
#include "game/ui/SpriteLibrary.h"
#include "platform/anim/Animation.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void AssetProgressionGauge::ShowValue(float value) {
    // The text shows whole percents while the fill stays smooth: 46.6 gives "47%" and a fill of
    // 0.466.
    if (progressionText) progressionText->text = engine::FormatCaption("{0}%", static_cast<int>(std::nearbyint(value)));
    if (assetProgressionImage) assetProgressionImage->fillAmount = value / 100.f;
}

engine::Routine AssetProgressionGauge::Animate(CharacterType* character) {
    if (!character) co_return;
    engine::Ref<AssetProgressionGauge> self = this;
    int p = character->GetProgression();
    if (progressionText) progressionText->gameObject()->SetActive(true);
    if (assetProgressionEmpty) assetProgressionEmpty->sprite = SpriteLibrary::Find(character->progressionEmpty);
    if (assetProgressionImage) assetProgressionImage->sprite = SpriteLibrary::Find(character->progressionFill);
    ShowValue(static_cast<float>(p));
    co_await engine::WaitForSecondsRealtime(0.5);
    // The gauge may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self) co_return;
    // From 40 the target is 60; from 90 it is capped at 100 instead of 110.
    int target = std::min(p + kPointsPerWin, 100);
    character->progression.SetValue(target);
    engine::Tween fill = engine::DOVirtual::Float(static_cast<float>(p), static_cast<float>(target),
                                                  animateProgressionDuration, [self](float v) {
                                                      if (AssetProgressionGauge* g = self.get()) g->ShowValue(v);
                                                  });
    fill.SetTarget(this);
    co_await fill.WaitForCompletion();
}

engine::Routine AssetProgressionGauge::GetAnim(CharacterType* character) {
    if (!character || character->GetProgression() < 100) co_return;
    if (progressionText) progressionText->gameObject()->SetActive(false);
    engine::Animation* pop = progressionSpriteAnimation.get();
    if (!pop || !pop->Play(kPopClip)) co_return;
    // The wait also ends if the animation is destroyed: its id is looked up first, so isPlaying is
    // not called on a dead pointer.
    co_await engine::WaitUntil(
        [pop, id = pop->GetInstanceID()] { return !engine::ObjectRegistry::Lookup(id) || !pop->isPlaying(); });
}

}  // namespace game
