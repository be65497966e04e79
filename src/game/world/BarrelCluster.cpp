/*
 * Swaps barrels once at start, if the player's character asks for its own design and the debug
 * switch does not forbid it. SetBarrel works in two passes, first recording and destroying the old
 * barrels, then placing the copies.
 */
#include "game/world/BarrelCluster.h"

#include <vector>

#include "game/persistence/DebugSwitches.h"
#include "game/meta/CharacterType.h"
#include "game/world/PlayerMonster.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/spline/ObjectPlacer.h"

namespace game {

void BarrelCluster::Start() {
    auto* monster = engine::World::Get().FindObjectOfType<PlayerMonster>();
    CharacterType* character = monster ? monster->Character() : nullptr;
    if (!character || !character->ChangeBarrelDesign() || DebugSwitches::UAChangeCollectableDesign()) return;
    SetBarrel(character->BarrelTemplate());
}

void BarrelCluster::SetBarrel(engine::GameObject* barrelTemplate) {
    if (!controller || !barrelTemplate) return;
    engine::Transform* placer = controller->transform();
    const int barrelLayer = engine::LayerMask::NameToLayer("ToxicBarrel");
    struct Placement {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<Placement> replaced;
    std::vector<engine::Transform*> children = placer->children();
    for (engine::Transform* child : children) {
        engine::GameObject* g = child->gameObject();
        // A child already on its way out is skipped, so it gets no replacement.
        if (g->IsDestroyRequested() || g->layer != barrelLayer) continue;
        replaced.push_back({child->position(), child->rotation()});
        engine::Object::Destroy(g);
    }
    // The copies become children of the same placer, so they are made only after the loop over the
    // old ones has ended.
    for (const Placement& p : replaced) engine::Instantiate(barrelTemplate, p.position, p.rotation, placer);
}

}  // namespace game
