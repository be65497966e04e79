#include "content/Layers.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace content {

void RegisterLayers() {
    using engine::LayerMask;
    using engine::Physics;
    using namespace layers;
    LayerMask::SetLayerName(kPlayer, "Player");
    LayerMask::SetLayerName(kEnemy, "Enemy");
    LayerMask::SetLayerName(kToxicBarrel, "ToxicBarrel");
    LayerMask::SetLayerName(kGem, "Gem");
    LayerMask::SetLayerName(kPill, "Pill");
    LayerMask::SetLayerName(kBuilding, "Building");
    LayerMask::SetLayerName(kDebris, "Debris");
    LayerMask::SetLayerName(kGround, "Ground");
    LayerMask::SetLayerName(kScoreMultiplier, "ScoreMultiplier");
    LayerMask::SetLayerName(kScenery, "Scenery");
    LayerMask::SetLayerName(kAssetProgression, "AssetProgression");

    // Debris falls on the ground and on itself only: the monster walks through it, and it never
    // wakes a smash trigger, a pickup or an end zone.
    for (int other : {kPlayer, kEnemy, kToxicBarrel, kGem, kPill, kBuilding, kScoreMultiplier, kScenery})
        Physics::IgnoreLayerCollision(kDebris, other);
    // Pickups, smash volumes and end zones are static triggers: nothing but the monsters needs
    // to meet them.
    const int statics[] = {kToxicBarrel, kGem, kPill, kBuilding, kScoreMultiplier, kGround, kScenery};
    for (int a : statics)
        for (int b : statics) Physics::IgnoreLayerCollision(a, b);
    for (int s : statics) Physics::IgnoreLayerCollision(kScenery, s);
    Physics::IgnoreLayerCollision(kScenery, kPlayer);
    Physics::IgnoreLayerCollision(kScenery, kEnemy);
    // The monster's trigger rides on the road all run long; the road only carries debris and
    // the thrown enemy.
    Physics::IgnoreLayerCollision(kGround, kPlayer);
}

}  // namespace content
