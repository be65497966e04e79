#include "game/level/FightTapFeedback.h"

#include <algorithm>

#include "game/level/Boss_Controller.h"
#include "game/level/GameManager.h"
#include "game/persistence/PlayerPreferences.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/loop/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/pool/Pool.h"

namespace game {

void FightTapFeedback::Start() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    subscribed_ = gm;
    gm->onFightTap.Add(this, &FightTapFeedback::OnFightTap);
}

void FightTapFeedback::OnDestroy() {
    if (GameManager* gm = subscribed_.get()) gm->onFightTap.Remove(this, &FightTapFeedback::OnFightTap);
}

void FightTapFeedback::OnFightTap() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (PlayerPreferences::HitFlashesOn()) ShowSpark(gm);
    if (PlayerPreferences::ScreenShakeOn()) Nudge(gm);
}

void FightTapFeedback::ShowSpark(GameManager* gm) {
    if (gm->attackParticles.empty() || !gm->boss || !gm->boss->capsuleCollider) return;
    // The sparks take turns (no random draw: the fight's dice stay as they were).
    const size_t pick = static_cast<size_t>(nextSpark_++) % gm->attackParticles.size();
    engine::GameObject* effect = gm->attackParticles[pick].get();
    if (!effect) return;
    const engine::CapsuleCollider* body = gm->boss->capsuleCollider.get();
    const engine::Transform* t = body->transform();
    const float reach = body->radius() * t->lossyScale().x;
    // On the enemy's front, which faces the player: where the blow lands.
    const engine::Vector3 at = t->TransformPoint(body->center()) + t->forward() * reach;
    engine::GameObject* fx = engine::Pool::Spawn(effect, at, t->rotation());
    if (!fx) return;
    fx->transform()->SetLocalScale(effect->transform()->localScale() * (reach * sparkScale));
    engine::Pool::Despawn(fx, sparkLifetime);
    ++sparksShown_;
}

void FightTapFeedback::Nudge(GameManager* gm) {
    engine::VirtualCamera* cam = gm->endFightCamera.get();
    if (!cam) return;
    // Never weaker than a punch's shake that is still running.
    cam->noise.amplitudeGain = std::max(cam->noise.amplitudeGain, shakeAmplitude);
    settling_ = true;
    ++nudges_;
}

void FightTapFeedback::Update() {
    if (!settling_) return;
    GameManager* gm = GameManager::instance();
    engine::VirtualCamera* cam = gm ? gm->endFightCamera.get() : nullptr;
    if (!cam) {
        settling_ = false;
        return;
    }
    // Only the nudge's own part settles here; a punch's bigger shake decays on its own.
    float& gain = cam->noise.amplitudeGain;
    if (gain > shakeAmplitude) return;
    const float step =
        shakeSettleSeconds > 0.f ? shakeAmplitude * engine::Time::deltaTime() / shakeSettleSeconds : shakeAmplitude;
    gain = std::max(0.f, gain - step);
    if (gain <= 0.f) settling_ = false;
}

}  // namespace game
