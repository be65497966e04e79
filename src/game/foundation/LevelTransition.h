#pragma once
// The full-screen mask that covers the screen before a scene reload and uncovers it when the
// new level is ready, driven by an animation controller with states "Hidden" (uncovered) and
// "Visible" (covered) and triggers "FadeIn" and "FadeOut".
#include <memory>

#include "game/foundation/Singletons.h"

namespace engine {
class Animator;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class LevelTransition : public Singleton<LevelTransition> {
public:
    ENGINE_TYPE_NAME(LevelTransition)
    ENGINE_REFERENCES(Singleton<LevelTransition>, animator, maskShape)
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> maskShape;
    std::shared_ptr<engine::Sprite> defaultSprite;
    bool startVisible = true;
    static int In();
    static int Out();

    std::shared_ptr<engine::Sprite> Shape() const;
    void SetShape(std::shared_ptr<engine::Sprite> sprite);

    void Awake() override;
    // Uncovers: the delay (real time) comes before the animation.
    engine::Routine FadeIn(float delay = 0);
    // Covers: the delay (real time) comes after the animation.
    engine::Routine FadeOut(float delay = 0);
    bool IsInState(const char* state) const;
};

// A sample for trying the transition from buttons.
class LevelTransitionExample : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(LevelTransitionExample)
    std::shared_ptr<engine::Sprite> circle, square;
    void Show();
    void Hide();
    void CircleShape();
    void SquareShape();
};

}  // namespace game
