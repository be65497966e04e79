/*
 * Capture records a reference scale and the effect's values; ApplyScale multiplies those values by
 * the ratio of the scale vectors' lengths.
 */
#include "game/world/ParticleScaler.h"

#include "platform/render/ParticleSystem.h"

namespace game {

void ParticleScaler::Capture() {
    initialWorldScale = transform()->lossyScale();
    if (auto* ps = GetComponent<engine::ParticleSystem>()) {
        initialStartSize = ps->startSize;
        initialStartSpeed = ps->startSpeed;
    }
}

void ParticleScaler::ApplyScale() {
    auto* ps = GetComponent<engine::ParticleSystem>();
    float initial = glm::length(initialWorldScale);
    if (!ps || initial <= 0.f) return;
    // Working from the captured values keeps repeated calls from compounding: a length grown from
    // 2 to 3 always gives 1.5.
    float ratio = glm::length(transform()->lossyScale()) / initial;
    ps->startSize = ratio * initialStartSize;
    ps->startSpeed = ratio * initialStartSpeed;
}

}  // namespace game
