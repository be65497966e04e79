/*
 * Chooses one enemy kind for the level and runs its attacks. Awake hides the kinds, then Start
 * shows the chosen one, caches its components and points the final-punch camera at it. SizeAgainst
 * and the attack loop work on that choice, so they do nothing until Start has made it. The loop
 * also needs the game manager to be in FightSequence and ends when that state is left.
 */
#include <algorithm>

#include "game/level/Boss_Controller.h"

#include "game/level/CheckBeatLevel.h"
#include "game/level/GameManager.h"
#include "game/world/FollowTarget.h"
#include "game/world/ActivateRagdoll.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/camera/VirtualCamera.h"

namespace game {

void Boss_Controller::Awake() {
    for (auto& kind : bossTypes)
        if (kind) kind->gameObject()->SetActive(false);
}

void Boss_Controller::Start() {
    if (bossTypes.empty()) return;
    GameManager* gm = GameManager::instance();
    int index = gm ? gm->CurrentEnemyType() : 0;
    int n = static_cast<int>(bossTypes.size());
    if (index < 0 || index >= n) {
        engine::Debug::LogWarningFormat("Enemy kind {0} does not exist; using kind {1}", index, ((index % n) + n) % n);
        // Wraps the index into range; adding n handles negatives, as % keeps the sign. With 3
        // kinds, 4 becomes 1 and -1 becomes 2.
        index = ((index % n) + n) % n;
    }
    currentBoss = bossTypes[static_cast<size_t>(index)];
    if (!currentBoss) return;
    engine::GameObject* kind = currentBoss->gameObject();
    kind->SetActive(true);
    bossAnim = kind->GetComponentInChildren<engine::Animator>(true);
    bossRagdoll = kind->GetComponentInChildren<ActivateRagdoll>(true);
    checkBeatLevel = kind->GetComponentInChildren<CheckBeatLevel>(true);
    if (destructionActivatorFollow) destructionActivatorFollow->targetToFollow = currentBoss->endPunchCamTarget;
    if (endPunchCam) {
        endPunchCam->Follow = currentBoss->endPunchCamTarget;
        endPunchCam->LookAt = currentBoss->endPunchCamTarget;
    }
}

void Boss_Controller::StartFighting() { StartCoroutine(AttackSequence()); }

void Boss_Controller::SizeAgainst(float opponentHeight) {
    if (!currentBoss || currentBoss->standingHeight <= 0.f || opponentHeight <= 0.f) return;
    // With a standing height of 2, an opponent of 6 and the factor 0.85, the scale is 5.1 / 2 =
    // 2.55. The lower bound of 1 prevents shrinking.
    const float scale = std::clamp(opponentHeight * sizeToOpponent / currentBoss->standingHeight, 1.f, kMostGrowth);
    currentBoss->transform()->SetLocalScale(engine::Vector3(scale));
    // The final-punch shot stands off as far again as the enemy grew.
    if (endPunchCam) {
        // The unscaled offset is saved once, so repeated calls don't compound: scaling by 2 twice
        // still gives twice the offset, not four times.
        if (!_endPunchOffsetTaken) _endPunchOffset = endPunchCam->body.followOffset;
        _endPunchOffsetTaken = true;
        endPunchCam->body.followOffset = _endPunchOffset * scale;
    }
}

engine::Routine Boss_Controller::AttackSequence() {
    GameManager* gm = GameManager::instance();
    // Call StartFighting only after the state has become FightSequence, or the sequence ends here
    // without an attack.
    if (!gm || gm->gameState != GameManager::GameState::FightSequence || !currentBoss) co_return;
    co_await engine::WaitForSeconds(currentBoss->timeBetweenAttacks);
    // Fetched and checked again because the fight may have ended, or the manager gone, during the
    // wait.
    gm = GameManager::instance();
    if (gm && gm->gameState == GameManager::GameState::FightSequence) {
        if (bossAnim) bossAnim->SetTrigger("Attack");
        // Each attack starts a new run of the sequence, which reads the interval again; a second
        // StartFighting during a fight would add a parallel chain of attacks.
        StartCoroutine(AttackSequence());
    }
}

}  // namespace game
