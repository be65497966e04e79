// Pieces leaving the simulation never stay in sight in mid-air: whatever retires them (the cap,
// their age, the distance behind the monster, sleep), a shown piece rests on the ground or on
// another shown piece.
#include <gtest/gtest.h>

#include <functional>

#include "DestructionFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using destruction_test::DestructionFixture;

namespace {

// How far the piece's lowest point is above the highest shown support under it: the ground's
// top (y = 0) or the top of another shown piece whose footprint overlaps its own.
float HeightAboveSupport(const DebrisPiece* piece, const std::vector<Ref<DebrisPiece>>& all) {
    auto boundsOf = [](const DebrisPiece* p) { return p->GetComponent<Collider>()->bounds(); };
    Bounds b = boundsOf(piece);
    float support = 0.f;
    for (const auto& ref : all) {
        const DebrisPiece* other = ref.get();
        if (!other || other == piece || other->state() == DebrisState::Hidden) continue;
        Bounds o = boundsOf(other);
        bool overlaps =
            o.min().x < b.max().x && o.max().x > b.min().x && o.min().z < b.max().z && o.max().z > b.min().z;
        if (overlaps && o.max().y <= b.min().y + 0.05f) support = std::max(support, o.max().y);
    }
    return b.min().y - support;
}

}  // namespace

TEST_F(DestructionFixture, RetiredPiecesNeverStayShownInMidAir) {
    struct Case {
        const char* name;
        std::function<void(DebrisBudgetSettings&)> tune;
        bool trackMonster;
    };
    // Each retires pieces while many are still in the air; "nearly still" is set so high that a
    // piece at the top of its arc counts as still (the old budget froze those where they were).
    const Case cases[] = {
        {"the cap", [](DebrisBudgetSettings& s) { s.maxLiveBodies = 6; }, false},
        {"age", [](DebrisBudgetSettings& s) { s.maxLiveSeconds = 0.25f; }, false},
        {"behind the monster", [](DebrisBudgetSettings& s) { s.behindDistance = 1.f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().ResetAll();
        Ground();
        budget().settings.freezeBelowSpeed = 8.f;
        c.tune(budget().settings);
        if (c.trackMonster) {
            auto* monster = GameObject::Create("Monster");
            monster->transform()->SetPosition({0, 0, 30});  // facing +z: the tower is behind it
            budget().SetTrackedPoint(monster->transform());
        }
        Rigid* tower = Solid("Tower", {0, 0, 0}, {3, 9, 3}, 30);
        tower->Demolish();
        Run(6.0);
        const auto& pieces = tower->fragments();
        int shown = 0;
        for (const auto& ref : pieces) {
            const DebrisPiece* p = ref.get();
            ASSERT_NE(p, nullptr);
            if (p->state() != DebrisState::Frozen) continue;
            ++shown;
            EXPECT_LE(HeightAboveSupport(p, pieces), budget().settings.supportGap + 0.1f)
                << "frozen at y " << p->transform()->position().y;
        }
        EXPECT_GT(shown, 0);
        // Some were caught in the air and put down rather than frozen there.
        EXPECT_GT(budget().droppedToSurface(), 0);
    }
}

TEST_F(DestructionFixture, APileThatFallsAsleepFreezesAsItStands) {
    Ground();
    // Three pieces stacked, resting: they sleep together and every one is held by the one below.
    RigidRoot* root = Voxels("Stack", {0, 0, 0}, 1);
    auto* top = GameObject::Create("Piece", root->transform());
    top->transform()->SetLocalPosition({0, 1.5f, 0});
    top->AddComponent<MeshRenderer>()->mesh = cube;
    top->AddComponent<BoxCollider>();
    root->burstSpeed = root->burstUpSpeed = root->burstSpin = 0.f;
    root->SetSimulationTypeDynamic();
    Run(3.0);
    ASSERT_EQ(root->pieceCount(), 2);
    for (const auto& p : root->pieces()) EXPECT_EQ(p->state(), DebrisState::Frozen);
    // The top one stays on the bottom one, a metre up, not dropped to the ground.
    EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.2f);
    EXPECT_EQ(budget().droppedToSurface(), 0);
}
