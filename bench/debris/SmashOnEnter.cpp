/*
 * Swaps a building's intact mesh for its dynamic pieces at the first Player touch; smashed turns
 * later touches away.
 */
#include "SmashOnEnter.h"

#include "platform/physics/Collider.h"

namespace bench {

void SmashOnEnter::OnTriggerEnter(engine::Collider* other) {
    if (smashed || !other->CompareTag("Player")) return;
    smashed = true;
    if (auto* g = intact.get()) g->SetActive(false);
    if (auto* v = voxels.get()) {
        v->gameObject()->SetActive(true);
        v->SetSimulationTypeDynamic();
    }
}

}  // namespace bench
