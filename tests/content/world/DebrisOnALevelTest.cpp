// The debris budget on the heaviest authored level: a grown monster ploughs through every
// building along the track and the number of live pieces never passes the cap.
#include <gtest/gtest.h>

#include "WorldContentFixture.h"
#include "content/world/WorldContent.h"
#include "game/audio/TransformExtensions.h"
#include "game/world/Level.h"
#include "game/world/SwapToVoxelOnEnter.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/destruction/DebrisBudget.h"
#include "platform/destruction/StaticInstanceBatches.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplineComputer.h"

using namespace engine;
using world_content_testing::WorldContentFixture;

TEST_F(WorldContentFixture, TheDebrisBudgetHoldsItsCapWhileTheMonsterSmashesAWholeLevel) {
    game::Level* level = LevelAt(HeaviestLevel());
    GameObject* copy = Instantiate(Templates::Get(level->levelTemplate));
    auto* track = game::TransformExtensions::FindImmediateChildWithTag(copy->transform(), "LevelSpline")
                      ->gameObject()
                      ->GetComponent<SplineComputer>();
    // The buildings along the track (the end section's wait for the launched enemy).
    std::vector<game::SwapToVoxelOnEnter*> buildings =
        copy->transform()->Find("Buildings")->gameObject()->GetComponentsInChildren<game::SwapToVoxelOnEnter>(true);
    ASSERT_GE(buildings.size(), 40u);

    // A grown monster: its trigger reaches every lane of the track.
    auto* monster = GameObject::Create("Monster");
    monster->tag = "Player";
    monster->layer = LayerMask::NameToLayer("Player");
    auto* capsule = monster->AddComponent<CapsuleCollider>();
    capsule->SetRadius(4.5f);
    capsule->SetHeight(14.f);
    capsule->SetCenter({0, 7, 0});
    capsule->SetTrigger(true);
    monster->AddComponent<Rigidbody>()->SetKinematic(true);
    content::ApplyDebrisTuning();  // the game's settings
    DebrisBudget& budget = DebrisBudget::Get();
    budget.SetTrackedPoint(monster->transform());
    const int cap = budget.settings.maxLiveBodies;

    Run(0.5);  // the buildings get their pieces ready
    const double length = track->CalculateLength(), speed = 14.0;
    int peak = 0;
    for (double d = 0; d <= length + 30.0; d += speed / 60.0) {
        SplineSample s = track->EvaluateAtDistance(std::min(d, length));
        monster->transform()->SetPositionAndRotation(
            s.position + s.forward * static_cast<float>(std::max(0.0, d - length)), math::LookRotation(s.forward));
        Step(1);
        peak = std::max(peak, budget.liveCount());
        ASSERT_LE(budget.liveCount(), cap) << "at " << d << " m";
    }
    Run(3.0);

    int smashed = 0;
    for (auto* b : buildings) smashed += b->swapped() ? 1 : 0;
    EXPECT_GE(smashed, static_cast<int>(buildings.size() * 9 / 10)) << smashed << " of " << buildings.size();
    EXPECT_GT(budget.releasedTotal(), 2 * cap) << "the level breaks into far more pieces than may fly at once";
    EXPECT_LE(budget.peakLiveCount(), cap) << "the cap holds at every moment, inside a step too";
    EXPECT_GT(peak, cap / 2) << "buildings still burst into many tumbling pieces";
    // What stopped flying lies frozen, drawn a batch per material, not a draw per piece.
    EXPECT_GT(budget.frozenCount(), budget.releasedTotal() / 2);
    EXPECT_LE(StaticInstanceBatches::Get().activeBatchCount(), 40u);
    EXPECT_LE(PhysicsWorld::Get().activeBodyCount(), cap + 10);
}
