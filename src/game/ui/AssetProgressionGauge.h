#pragma once
// The win screen's progress gauge of the next monster: its silhouette filling up, 20 points
// per win out of 100, with the percentage; a pop when it is full.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterType;

class AssetProgressionGauge : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(AssetProgressionGauge)
    ENGINE_REFERENCES(engine::MonoBehaviour, assetProgressionEmpty, assetProgressionImage, progressionText,
                      progressionSpriteAnimation)
    static constexpr int kPointsPerWin = 20;
    static constexpr const char* kPopClip = "PopAssetProgressionSprite";

    engine::Ref<engine::Image> assetProgressionEmpty;
    engine::Ref<engine::Image> assetProgressionImage;
    engine::Ref<engine::Text> progressionText;
    float animateProgressionDuration = 1.f;
    engine::Ref<engine::Animation> progressionSpriteAnimation;

    // Shows the monster's progression, then adds this win's points (stored at once) and fills
    // the gauge up to them.
    engine::Routine Animate(CharacterType* character);
    // The full-gauge pop, when the monster's progression has reached 100.
    engine::Routine GetAnim(CharacterType* character);

private:
    void ShowValue(float value);
};

}  // namespace game
