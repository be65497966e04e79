/*
 * Gives each mesh renderer under the object, inactive ones included, its own random pick from the
 * list; an empty list changes nothing.
 */
#include "game/world/AssignRandomMaterial.h"

#include "platform/core/Random.h"
#include "platform/render/Renderer.h"

namespace game {

void AssignRandomMaterial::Assign() {
    if (materials.empty()) return;
    const int n = static_cast<int>(materials.size());
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetMaterial(materials[static_cast<size_t>(engine::Random::Range(0, n))]);
}

}  // namespace game
