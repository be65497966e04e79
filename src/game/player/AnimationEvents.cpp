/*
 * Turns named events in animation clips into punches, effects and sounds. Awake settles which side
 * the object fights for and Start picks the point that effects are placed by; OnAnimationEvent
 * then routes each event by its function name. A punch is reported to the GameManager before a
 * pooled effect is spawned and the hit sound plays. Footsteps draw a random clip and hand it to
 * the SFXManager. Punches need a GameManager, while a single footstep plays without one.
 */
#include "game/player/AnimationEvents.h"

#include "game/audio/SFXManager.h"
#include "game/audio/TransformExtensions.h"
#include "game/level/Boss_Controller.h"
#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/pool/Pool.h"

namespace game {

namespace {
constexpr float kEffectLifetime = 1.f;

// The centre of a body capsule in world space (null capsule: nothing to aim at).
bool BodyCentre(const engine::CapsuleCollider* capsule, engine::Vector3& out) {
    // On failure `out` is left untouched, so whatever the caller put there stays in use.
    if (!capsule) return false;
    out = capsule->transform()->TransformPoint(capsule->center());
    return true;
}

bool PlayerCentre(GameManager* gm, engine::Vector3& out) {
    return gm->charCon && BodyCentre(gm->charCon->coll.get(), out);
}

bool EnemyCentre(GameManager* gm, engine::Vector3& out) {
    return gm->boss && BodyCentre(gm->boss->capsuleCollider.get(), out);
}

// Heard on the side of the one who takes the blow.
void PlayHit(const engine::Vector3& at) {
    if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySFXAt(sfx->defaultHitSound, at);
}
}  // namespace

void AnimationEvents::Awake() {
    // A form with no Character_Controller above it is the enemy's. The flag is only raised here,
    // so one already set stays set.
    if (!GetComponentInParent<Character_Controller>(true)) isEnemy = true;
}

void AnimationEvents::Start() {
    // A point found on the form itself wins; the early return keeps the fallback below from
    // replacing it.
    if (engine::Transform* spawn = TransformExtensions::FindDeepChild(transform(), "Combat Particle Spawn Pos")) {
        combatSpawnPos = spawn;
        return;
    }
    GameManager* gm = GameManager::instance();
    // The fallback is the player's transform, for an enemy form too.
    if (gm && gm->charCon) combatSpawnPos = gm->charCon->transform();
}

void AnimationEvents::OnAnimationEvent(const engine::AnimationEvent& e) {
    // Names must match exactly; an event with another name is ignored.
    if (e.functionName == "Attack")
        Attack();
    else if (e.functionName == "FinalAttack")
        FinalAttack();
    else if (e.functionName == "PlayFootstepSound")
        PlayFootstepSound();
    else if (e.functionName == "StartPlayingLoopingFootstepSound")
        StartPlayingLoopingFootstepSound();
}

void AnimationEvents::Attack() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    engine::Vector3 attacker(0), opponent(0);
    bool from, aimed;
    if (isEnemy) {
        // Both centres are read before the hit is reported, so nothing the hit changes can shift
        // the effect or the sound.
        from = EnemyCentre(gm, attacker);
        aimed = PlayerCentre(gm, opponent);
        gm->HitPlayer();
    } else {
        from = PlayerCentre(gm, attacker);
        aimed = EnemyCentre(gm, opponent);
        gm->HitEnemy();
    }
    if (combatSpawnPos && !gm->attackParticles.empty()) {
        // With no capsule on the attacker, the midpoint below collapses onto the spawn point
        // itself: (p + p) * 0.5 = p.
        if (!from) attacker = combatSpawnPos->position();
        // The index relies on an exclusive upper bound: with 3 effects, Range(0, 3) has to give 0,
        // 1 or 2.
        auto& effect = gm->attackParticles[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(gm->attackParticles.size())))];
        if (effect) {
            engine::Vector3 at = (attacker + combatSpawnPos->position()) * 0.5f;
            if (engine::GameObject* fx = engine::Pool::Spawn(effect.get(), at, combatSpawnPos->rotation())) {
                // The player's growth sizes the effect for blows of either side: at scale 1.5 it
                // is half as large again.
                float size = gm->charCon ? gm->charCon->transform()->localScale().x : 1.f;
                fx->transform()->SetLocalScale(fx->transform()->localScale() * size);
                if (aimed) fx->transform()->LookAt(opponent);
                engine::Pool::Despawn(fx, kEffectLifetime);
            }
        }
    }
    PlayHit(aimed ? opponent : attacker);
}

void AnimationEvents::FinalAttack() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // Reported first and unconditionally, so the finish counts even when no effect can be shown.
    gm->PerformedFinishingPunch();
    engine::Vector3 enemy(0);
    if (gm->finishParticle && combatSpawnPos && EnemyCentre(gm, enemy)) {
        engine::Vector3 spawn = combatSpawnPos->position();
        // Halfway between the two on the ground plane, but at the spawn point's height: enemy (4,
        // 3, 10) and spawn (0, 1, 6) give (2, 1, 8).
        engine::Vector3 at((enemy.x + spawn.x) * 0.5f, spawn.y, (enemy.z + spawn.z) * 0.5f);
        if (engine::GameObject* fx = engine::Pool::Spawn(gm->finishParticle.get(), at, combatSpawnPos->rotation())) {
            fx->transform()->LookAt(enemy);
            engine::Pool::Despawn(fx, kEffectLifetime);
        }
    }
    PlayHit(enemy);
}

std::shared_ptr<engine::AudioClip> AnimationEvents::RandomFootstep() const {
    if (footstepsSFX.empty()) return nullptr;
    return footstepsSFX[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(footstepsSFX.size())))];
}

void AnimationEvents::PlayFootstepSound() {
    if (auto clip = RandomFootstep())
        if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySFX(clip);
}

void AnimationEvents::StartPlayingLoopingFootstepSound() {
    GameManager* gm = GameManager::instance();
    // A clip may still fire this event outside the run; the check keeps a loop from starting then.
    if (!gm || gm->gameState != GameManager::GameState::Playing) return;
    if (auto clip = RandomFootstep())
        if (SFXManager* sfx = SFXManager::Instance()) sfx->PlayLoopingFootstepSFX(clip);
}

}  // namespace game
