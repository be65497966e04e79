#include "game/ui/TapLockout.h"

#include "platform/core/GameObject.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/Time.h"

namespace game {

void TapLockout::OnEnable() {
    _remaining = lockSeconds;
    if (shield) shield->SetActive(_remaining > 0);
}

void TapLockout::OnDisable() {
    _remaining = 0;
    if (shield) shield->SetActive(false);
}

void TapLockout::Update() {
    if (_remaining <= 0) return;
    // Real time, so a slowed game does not stretch it, but none while an ad covers the screen.
    if (!engine::GamePause::IsPaused()) _remaining -= engine::Time::unscaledDeltaTime();
    if (_remaining <= 0 && shield) shield->SetActive(false);
}

}  // namespace game
