// The end fight: taps throw punches whose animation frames hit the enemy, the enemy strikes
// back on its interval, and when its bar is nearly empty a tap-charged final punch launches it.
#include "game/persistence/PlayerPreferences.h"
#include "game/level/GameManager.h"

#include "game/level/Boss_Controller.h"
#include "game/level/BossType.h"
#include "game/level/CheckBeatLevel.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/world/PlayerMonster.h"
#include "game/level/GameHud.h"
#include "game/world/ActivateRagdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Random.h"
#include "platform/loop/Time.h"
#include "platform/sdk/Haptics.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UITweens.h"

namespace game {

using engine::Routine;

namespace {
// The fight is over when the enemy's bar is at or below this fill.
constexpr float kFinishingThreshold = 0.05f;
// With a loss of 0.3 per frame, a gain of 12 takes about 40 frames to fade, so the shake lasts
// longer in seconds at a lower frame rate.
constexpr float kShakeAmplitude = 12.f;
constexpr float kShakeDecayPerFrame = 0.3f;

// True from the moment the animator starts blending into the attack. During the blend the current
// state is still the old one, so the next state has to be checked as well.
bool WindingUpBlow(engine::Animator* anim) {
    if (anim->GetCurrentAnimatorStateInfo(0).IsName("Attack")) return true;
    return anim->IsInTransition(0) && anim->GetNextAnimatorStateInfo(0).IsName("Attack");
}
}  // namespace

// Starts the fight, and also restarts it after a revive, because ResumeFight calls it again.
// Listeners of reachedEndOfLevel therefore have to cope with a second call in the same level.
void GameManager::ReachedEndOfLevel() {
    reachedEndOfLevel.Invoke();
    if (Monster()) charAnim = Monster()->Animator();
    float growth = playerToxicWasteAmount ? playerToxicWasteAmount->Value() : 0.f;
    float damage = playerIncrementalDamageValue ? static_cast<float>(playerIncrementalDamageValue->Value()) : 0.f;
    // Punch strength is fixed here for the whole fight. With a multiplier of 2, a growth of 40 and
    // a damage value of 5 it is 2 * 40 * 0.5 = 40. A missing value counts as 0 and makes the
    // strength 0.
    attackStrength = attackStrengthMultiplier * growth * (damage * 0.1f);
    // A revive resumes the same fight with the same stream.
    if (gameState != GameState::Lost) fightDice = engine::RandomStream(engine::Random::NextU32());
    if (endFightCamera) endFightCamera->gameObject()->SetActive(true);
    if (GameHud* ui = GameHud::Current())
        ui->OpenFightUI(enemyHp ? enemyHp->Value() : 0, playerHp ? playerHp->Value() : 0);
    if (characterCamTargetSF) characterCamTargetSF->SetFollow(false);
    if (Monster() && Monster()->TrackFollower()) Monster()->TrackFollower()->SetFollow(false);
    if (characterMoveTargetSF) characterMoveTargetSF->SetFollow(false);
    if (Monster()) Monster()->SetInvincible(false);
    // Set after the Lost check above, which needs the previous state, and before the enemy starts,
    // since HitPlayer discards blows outside FightSequence.
    gameState = GameState::FightSequence;
    // A worthy opponent: the enemy is sized against the form the player brings to the fight.
    if (boss && Monster()) boss->SizeAgainst(Monster()->StandingHeight());
    if (boss) boss->StartFighting();
}

// Counts a tap and, when no punch is under way, starts one. Damage is not dealt here: the punching
// flag stays set until HitEnemy, HitPlayer or PerformedFinishingPunch clears it.
void GameManager::HandleFightTap() {
    // Recorded before the punching check, so taps made during a punch start nothing themselves but
    // still raise the rate that sets the speed of the next one.
    if (gameState == GameState::FightSequence) fightTapRate.Tap(engine::Time::time());
    if (gameState == GameState::FightSequence || gameState == GameState::FinishingPunch) onFightTap.Invoke();
    if (punching || !charAnim) return;
    if (gameState == GameState::FightSequence) {
        punching = true;
        float rate = fightTapRate.Rate(engine::Time::time());
        charAnim->SetFloat("PunchSpeed", FightTapRate::PunchSpeed(rate, fightPunchRate, fightTapRateCap));
        charAnim->SetTrigger("Attack");
    } else if (gameState == GameState::FinishingPunch) {
        punching = true;
        charAnim->SetTrigger("AttackFast");
        // The first fast punch starts the countdown; later ones must not start another, or the
        // final attack would be triggered more than once.
        if (!_finishingTimerStarted) {
            _finishingTimerStarted = true;
            finishingPunchTimer = StartCoroutine(FinishingPunchTimer());
        }
    }
}

// Runs when a punch lands. In the finishing phase a hit charges the gauge instead of taking
// health; in the fight it takes health and may open the finishing phase. In other states a late
// hit is ignored and leaves the punching flag alone.
void GameManager::HitEnemy() {
    GameHud* ui = GameHud::Current();
    engine::Animator* bossAnim = boss ? boss->bossAnim.get() : nullptr;
    if (gameState == GameState::FinishingPunch) {
        engine::Haptics::MediumTap();
        punching = false;
        if (bossAnim) bossAnim->SetTrigger("Hit");
        ShakeCamera();
        if (ui && ui->finalAttackGaugeArrow) {
            engine::Slider* gauge = ui->finalAttackGaugeArrow.get();
            // A landed hit aims the gauge 0.1 above its present value, over a tenth of a second.
            engine::DOValue(gauge, gauge->value() + 0.1f, 0.1f);
        }
        return;
    }
    if (gameState != GameState::FightSequence) return;
    engine::Haptics::MediumTap();
    punching = false;
    // Damage varies by 30 percent either way: a strength of 40 gives 28 to 52. It is drawn from
    // fightDice, the stream that ReachedEndOfLevel keeps across a revive.
    float a = fightDice.Range(attackStrength * 0.7f, attackStrength * 1.3f);
    float current = ui && ui->enemyHealthBarFill ? ui->enemyHealthBarFill->fillAmount : 1.f;
    // A starting health of 0 or less is replaced by 1, which keeps the division below valid.
    float begin = ui && ui->beginningEnemyHealth > 0 ? ui->beginningEnemyHealth : 1.f;
    // The remaining health is read back from the bar itself. With 500 starting health, a hit of
    // 0.5 takes 0.5 / 500 * 100 = 0.1, a tenth of the bar.
    float fill = current - a / begin * 100.f;
    if (ui) ui->HitEnemy(fill, a);
    // An enemy winding up its blow takes the punch without flinching, so its blows still land
    // on a player who taps slowly (fast tapping wins the fight before many of them come).
    if (bossAnim && !WindingUpBlow(bossAnim)) bossAnim->SetTrigger("Hit");
    ShakeCamera();
    if (fill <= kFinishingThreshold) {
        StartFinishingSequence();
        // Triggers stay pending until a transition uses them, so a queued flinch or enemy attack
        // is cleared before it can play into the finishing phase.
        if (charAnim) charAnim->ResetTrigger("Hit");
        if (bossAnim) {
            bossAnim->ResetTrigger("Attack");
            bossAnim->SetTrigger("Stop Attacking");
        }
    }
}

// Swaps the health bars for the charge gauge. From here HitPlayer ignores blows, and the countdown
// waits for the player's first fast punch.
void GameManager::StartFinishingSequence() {
    GameHud* ui = GameHud::Current();
    if (ui && ui->endFightUI) ui->endFightUI->SetActive(false);
    gameState = GameState::FinishingPunch;
    if (charAnim) charAnim->SetFloat("SpeedMultiplier", 2.5f);
    if (boss && boss->currentBoss && boss->currentBoss->stunFX) boss->currentBoss->stunFX->SetActive(true);
    if (ui && ui->finalAttackGauge) ui->finalAttackGauge->SetActive(true);
}

// Gives the player 2.3 seconds of charging from the first fast punch, then plays the final attack.
// Leaving FinishingPunch at the end stops further taps and hits from adding charge.
Routine GameManager::FinishingPunchTimer() {
    co_await engine::WaitForSeconds(2.3);
    if (charAnim) {
        charAnim->SetBool("FastAttacking", true);
        // A fast punch still queued from the last tap is dropped so that it does not compete with
        // the final attack.
        charAnim->ResetTrigger("AttackFast");
        charAnim->SetTrigger("Final Attack");
    }
    if (GameHud* ui = GameHud::Current())
        if (ui->finalAttackGauge) ui->finalAttackGauge->SetActive(false);
    punching = true;
    gameState = GameState::BlastingThroughBuildings;
}

// Launches the enemy as a ragdoll with a force set by the charge gauge, then starts the check on
// its flight.
void GameManager::PerformedFinishingPunch() {
    GameHud* ui = GameHud::Current();
    if (charAnim) charAnim->SetBool("FastAttacking", false);
    if (boss && boss->currentBoss && boss->currentBoss->stunFX) boss->currentBoss->stunFX->SetActive(false);
    if (ui && ui->finalAttackGauge) ui->finalAttackGauge->SetActive(false);
    if (boss && boss->shadow) boss->shadow->SetActive(false);
    engine::Haptics::MediumTap();
    if (enemyPunchedCamera) enemyPunchedCamera->SetActive(true);
    if (ui) ui->CloseFightUI();
    punching = false;
    if (boss && boss->bossRagdoll) {
        boss->bossRagdoll->ToggleActivateRagdoll(true);
        // A gauge value of 0.6 gives v = 3, so the force is 3 times the forward multiplier and 2.4
        // times the upward one. Without a gauge the force is 0.
        float v = (ui && ui->finalAttackGaugeArrow ? ui->finalAttackGaugeArrow->value() : 0.f) * 5.f;
        boss->bossRagdoll->AddForceToCharacter(v * boss->forwardForceMultiplier,
                                               v * 0.8f * boss->upwardForceMultiplier);
    }
    if (ui && boss && boss->checkBeatLevel && boss->checkBeatLevel->rbToCheck)
        ui->ShowLaunch(boss->checkBeatLevel->rbToCheck->transform());
    if (windlines) windlines->SetActive(true);
    // Comes after the force has been applied, so checking does not begin on an enemy that has not
    // been launched yet.
    if (boss && boss->checkBeatLevel) boss->checkBeatLevel->StartcheckingVelocity();
    ShakeCamera();
}

// Counterpart of HitEnemy for the enemy's blows, which count in FightSequence alone.
void GameManager::HitPlayer() {
    if (gameState != GameState::FightSequence) return;
    engine::Haptics::MediumTap();
    // A blow frees the player to punch again even if the current punch never reaches its hit
    // frame; otherwise later taps would stay blocked.
    punching = false;
    float base = (enemyDamage ? static_cast<float>(enemyDamage->Value()) : 0.f) * 0.01f;
    // An enemy damage of 20 gives a base of 0.2 and a roll from 0.14 to 0.26. The roll does not
    // use fightDice, so enemy blows leave the sequence of punch damage unchanged.
    float a = engine::Random::Range(base * 0.7f, base * 1.3f);
    GameHud* ui = GameHud::Current();
    float current = ui && ui->playerHealthBarFill ? ui->playerHealthBarFill->fillAmount : 1.f;
    float begin = ui && ui->beginningPlayerHealth > 0 ? ui->beginningPlayerHealth : 1.f;
    float fill = current - a / begin * 100.f;
    if (ui) ui->HitPlayer(fill, a);
    if (charAnim) charAnim->SetTrigger("Hit");
    ShakeCamera();
    if (fill <= 0.f) LoseGame();
}

void GameManager::ShakeCamera() {
    // The running shake is stopped first, since two at once would both lower the same gain and
    // fade it twice as fast.
    StopCoroutine(camShakeCR);
    camShakeCR = StartCoroutine(CamShakeCR());
}

Routine GameManager::CamShakeCR() {
    if (!endFightCamera) co_return;
    // A player who turned screen shake off gets a steady shot.
    if (!PlayerPreferences::ScreenShakeOn()) {
        // A shake that was stopped midway leaves its gain behind, so it is set to 0 here rather
        // than left as it is.
        endFightCamera->noise.amplitudeGain = 0.f;
        co_return;
    }
    endFightCamera->noise.amplitudeGain = kShakeAmplitude;
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        // The camera may have gone during the wait, so it is checked again before the gain is
        // touched.
        if (!endFightCamera) co_return;
        float& gain = endFightCamera->noise.amplitudeGain;
        if (gain > 0.f) gain -= kShakeDecayPerFrame;
        // The last step can carry the gain below 0, so it is set to exactly 0 before the routine
        // ends.
        if (!(gain > 0.f)) {
            gain = 0.f;
            co_return;
        }
    }
}

}  // namespace game
