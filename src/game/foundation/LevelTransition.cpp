/*
 * Plays the mask's two fades by setting an animator trigger and then waiting, as a coroutine,
 * until the animator reports the state that ends the fade. A caller can therefore await FadeOut to
 * know the screen is covered. The example class starts both fades on the singleton itself, so they
 * run on that object and not on the sample's.
 */
#include "game/foundation/LevelTransition.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace game {

using engine::Routine;

// Hashed on the first call and kept in a function-local static, so later calls cost no string
// work.
int LevelTransition::In() {
    static const int id = engine::Animator::StringToHash("FadeIn");
    return id;
}

int LevelTransition::Out() {
    static const int id = engine::Animator::StringToHash("FadeOut");
    return id;
}

std::shared_ptr<engine::Sprite> LevelTransition::Shape() const { return maskShape ? maskShape->sprite : nullptr; }

void LevelTransition::SetShape(std::shared_ptr<engine::Sprite> sprite) {
    if (maskShape) maskShape->sprite = std::move(sprite);
}

void LevelTransition::Awake() {
    if (defaultSprite) SetShape(defaultSprite);
    if (!startVisible && animator) animator->Play("Hidden");
}

bool LevelTransition::IsInState(const char* state) const {
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

Routine LevelTransition::FadeIn(float delay) {
    if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
    if (!animator) co_return;
    animator->SetTrigger(In());
    // A lost animator also ends the wait, which could otherwise never finish.
    co_await engine::WaitUntil([this] { return !animator || IsInState("Hidden"); });
    // A trigger stays set until a transition consumes it; clearing it here stops a leftover one
    // from starting a fade later.
    if (animator) animator->ResetTrigger(In());
}

Routine LevelTransition::FadeOut(float delay) {
    if (!animator) co_return;
    animator->SetTrigger(Out());
    co_await engine::WaitUntil([this] { return !animator || IsInState("Visible"); });
    if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
    if (animator) animator->ResetTrigger(Out());
}

void LevelTransitionExample::Show() {
    if (LevelTransition* t = LevelTransition::Instance()) t->StartCoroutine(t->FadeIn(0));
}
void LevelTransitionExample::Hide() {
    if (LevelTransition* t = LevelTransition::Instance()) t->StartCoroutine(t->FadeOut(0));
}
void LevelTransitionExample::CircleShape() {
    if (LevelTransition* t = LevelTransition::Instance()) t->SetShape(circle);
}
void LevelTransitionExample::SquareShape() {
    if (LevelTransition* t = LevelTransition::Instance()) t->SetShape(square);
}

}  // namespace game
