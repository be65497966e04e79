/*
 * StartcheckingVelocity starts two timers side by side, and whichever path gets there first, the
 * speed test in FixedUpdate or the limit timer, goes through DeclareWin, whose alreadyBeatLevel
 * flag stops the other.
 */
#include "game/level/CheckBeatLevel.h"

#include "game/level/GameManager.h"
#include "game/level/GameHud.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void CheckBeatLevel::StartcheckingVelocity() {
    checkingStarted = true;
    StartCoroutine(ArmAfter(armSeconds));
    StartCoroutine(DeclareAfter(limitSeconds));
}

engine::Routine CheckBeatLevel::ArmAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Until this is set FixedUpdate does nothing; a body that has not yet picked up speed would
    // otherwise count as at rest.
    ableToCheckVelocity = true;
}

engine::Routine CheckBeatLevel::DeclareAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (!alreadyBeatLevel) DeclareWin();
}

void CheckBeatLevel::FixedUpdate() {
    if (!ableToCheckVelocity || alreadyBeatLevel || !rbToCheck) return;
    if (engine::math::Magnitude(rbToCheck->velocity()) < velocityThreshold) DeclareWin();
}

void CheckBeatLevel::DeclareWin() {
    if (GameManager* gm = GameManager::instance())
        if (gm->windlines) gm->windlines->SetActive(false);
    // Set before the caption wait begins, so nothing declares a second win during it.
    alreadyBeatLevel = true;
    StartCoroutine(BrutalityThenWin());
}

engine::Routine CheckBeatLevel::BrutalityThenWin() {
    if (GameHud* ui = GameHud::Current()) ui->ShowBrutalityText();
    co_await engine::WaitForSeconds(captionSeconds);
    if (GameManager* gm = GameManager::instance()) gm->BeatLevel();
}

}  // namespace game
