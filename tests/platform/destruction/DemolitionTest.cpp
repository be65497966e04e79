#include <gtest/gtest.h>

#include "DestructionFixture.h"
#include "platform/destruction/Fracture.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using destruction_test::DestructionFixture;

TEST(Fracture, SplitBoxGivesExactlyTheCountAndFillsTheBox) {
    Bounds box{Vector3(1, 2, 3), Vector3(2, 5, 1)};
    for (int count : {1, 2, 7, 24, 40, 100}) {
        SCOPED_TRACE(count);
        auto cells = fracture::SplitBox(box, count, 0.4f, 7);
        ASSERT_EQ(static_cast<int>(cells.size()), count);
        float volume = 0;
        for (const Bounds& c : cells) {
            volume += c.size().x * c.size().y * c.size().z;
            EXPECT_TRUE(box.Contains(c.min() + Vector3(1e-4f)) && box.Contains(c.max() - Vector3(1e-4f)));
            EXPECT_GT(c.extents.x * c.extents.y * c.extents.z, 0.f);
        }
        EXPECT_NEAR(volume, box.size().x * box.size().y * box.size().z, 1e-2f);
    }
    // Same seed, same pieces; another seed, other cuts.
    EXPECT_EQ(fracture::SplitBox(box, 24, 0.4f, 7)[5].center, fracture::SplitBox(box, 24, 0.4f, 7)[5].center);
    EXPECT_NE(fracture::SplitBox(box, 24, 0.4f, 7)[5].center, fracture::SplitBox(box, 24, 0.4f, 8)[5].center);
}

TEST_F(DestructionFixture, DemolishBreaksASolidIntoItsFragmentCountAndReleasesThem) {
    for (int count : {1, 12, 40}) {
        SCOPED_TRACE(count);
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        Ground();
        Rigid* rigid = Solid("Tower", {0, 0, 0}, {4, 12, 4}, count);
        rigid->transform()->SetLocalScale({1, 0.5f, 1});  // a 4 x 6 x 4 tower
        rigid->Initialize();
        ASSERT_EQ(static_cast<int>(rigid->fragments().size()), count);
        EXPECT_FALSE(rigid->fragmentRoot()->activeSelf());
        float volume = 0;
        for (auto& f : rigid->fragments()) {
            Vector3 s = f->transform()->lossyScale();
            volume += s.x * s.y * s.z;
            EXPECT_EQ(f->state(), DebrisState::Inactive);
        }
        EXPECT_NEAR(volume, 4.f * 6.f * 4.f, 0.05f);
        Step(2);
        EXPECT_EQ(physics().bodyCount(), 0);  // pre-broken pieces cost nothing until the break

        EXPECT_TRUE(rigid->Demolish());
        EXPECT_FALSE(rigid->Demolish());
        EXPECT_FALSE(rigid->GetComponent<MeshRenderer>()->enabled());
        EXPECT_FALSE(rigid->GetComponent<BoxCollider>()->enabled());
        EXPECT_EQ(budget().liveCount(), count);
        Step(1, 0.02);
        EXPECT_EQ(physics().dynamicBodyCount(), count);
        // They burst upward, and outward when there is more than one.
        Vector3 up(0), out(0);
        for (auto& f : rigid->fragments()) {
            EXPECT_EQ(f->state(), DebrisState::Live);
            Vector3 v = f->body()->velocity();
            up.y += v.y / count;
            out += glm::abs(Vector3(v.x, 0, v.z)) / float(count);
        }
        EXPECT_GT(up.y, 0.5f);
        if (count > 1) {
            EXPECT_GT(out.x + out.z, 1.5f);
        }
    }
}

TEST_F(DestructionFixture, RigidRootPiecesWaitInPlaceUntilReleased) {
    Ground();
    RigidRoot* root = Voxels("Block", {0, 0, 0}, 3);
    root->Initialize();
    root->Initialize();  // once is enough
    ASSERT_EQ(root->pieceCount(), 27);
    EXPECT_EQ(root->simulationType(), SimulationType::Inactive);
    for (auto& p : root->pieces()) {
        ASSERT_NE(p->body(), nullptr);
        EXPECT_TRUE(p->body()->isKinematic());
    }
    Vector3 corner = root->pieces()[0]->transform()->position();
    Run(1.0);
    EXPECT_EQ(root->pieces()[0]->transform()->position(), corner);
    EXPECT_EQ(physics().dynamicBodyCount(), 0);
    EXPECT_EQ(physics().activeBodyCount(), 0);

    root->SetSimulationTypeDynamic();
    EXPECT_EQ(root->simulationType(), SimulationType::Dynamic);
    EXPECT_EQ(budget().liveCount(), 27);
    Run(0.3);
    EXPECT_EQ(physics().dynamicBodyCount(), 27);
    // The corner piece flew away from the middle of the block.
    Vector3 moved = root->pieces()[0]->transform()->position();
    EXPECT_GT(glm::length(Vector3(moved.x, 0, moved.z)), glm::length(Vector3(corner.x, 0, corner.z)) + 0.3f);
}

TEST_F(DestructionFixture, LiveBodyCapHoldsUnderManyDemolitions) {
    Ground();
    budget().settings.maxLiveBodies = 50;
    physics().SetSleepSettings({1000.f, 0.25f, 0.4f});  // nothing comes to rest: only the cap retires pieces
    std::vector<Rigid*> towers;
    for (int i = 0; i < 10; ++i) towers.push_back(Solid("Tower" + std::to_string(i), {i * 12.f, 0, 0}, {4, 8, 4}, 24));
    int maxLive = 0, maxBodies = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 6 == 0 && frame / 6 < 10) towers[static_cast<size_t>(frame / 6)]->Demolish();
        Step(1);
        maxLive = std::max(maxLive, budget().liveCount());
        maxBodies = std::max(maxBodies, physics().dynamicBodyCount());
    }
    EXPECT_EQ(maxLive, 50);
    EXPECT_LE(maxBodies, 50);
    EXPECT_EQ(budget().peakLiveCount(), 50);
    EXPECT_EQ(budget().releasedTotal(), 240);
    EXPECT_EQ(budget().retiredByCap(), 190);
    EXPECT_EQ(budget().liveCount() + budget().frozenCount() + budget().hiddenCount(), 240);
    // The oldest went first: the first tower is entirely retired, the last one entirely live.
    for (auto& f : towers.front()->fragments()) EXPECT_NE(f->state(), DebrisState::Live);
    for (auto& f : towers.back()->fragments()) EXPECT_EQ(f->state(), DebrisState::Live);
}

TEST_F(DestructionFixture, RestingPiecesFreezeIntoInstancesAndLeaveTheSimulation) {
    Ground();
    Rigid* rigid = Solid("Hut", {0, 0, 0}, {3, 3, 3}, 16);
    rigid->Demolish();
    Run(0.5);
    EXPECT_GT(budget().liveCount(), 0);
    Run(8.0);
    EXPECT_EQ(budget().liveCount(), 0);
    EXPECT_EQ(budget().frozenCount(), 16);
    EXPECT_EQ(physics().bodyCount(), 0);
    EXPECT_EQ(batches().CountFor(Rigid::FragmentMesh().get(), brick.get()), 16u);
    EXPECT_EQ(batches().activeBatchCount(), 1u);
    // Drawn where they lie, no longer by their own renderers; they rest on the ground.
    const auto& batch = batches().batches()[0];
    for (auto& f : rigid->fragments()) {
        EXPECT_EQ(f->state(), DebrisState::Frozen);
        EXPECT_FALSE(f->GetComponent<MeshRenderer>()->enabled());
        const Matrix4& m = f->transform()->localToWorldMatrix();
        bool found =
            std::any_of(batch.matrices.begin(), batch.matrices.end(), [&](const Matrix4& x) { return x == m; });
        EXPECT_TRUE(found);
        EXPECT_GT(f->transform()->position().y, 0.f);
        EXPECT_LT(f->transform()->position().y, 3.f);
    }
}

TEST_F(DestructionFixture, PiecesBehindTheTrackedPointFreezeWhenNearlyStillAndRetireWhenFarBehind) {
    Ground();
    physics().SetSleepSettings({1000.f, 0.25f, 0.4f});  // nothing comes to rest: only distance matters
    const DebrisBudgetSettings& s = budget().settings;
    auto* monster = GameObject::Create("Monster");
    monster->transform()->SetPosition({0, 0, -5});  // facing +z
    budget().SetTrackedPoint(monster->transform());
    Rigid* behind = Solid("Behind", {0, 0, 0}, {4, 8, 4}, 20);
    Rigid* ahead = Solid("Ahead", {0, 0, 130}, {4, 8, 4}, 20);
    behind->Demolish();
    ahead->Demolish();
    auto walk = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            monster->transform()->Translate({0, 0, 20.f / 60.f}, true);
            Step(1);
        }
    };
    // 1.5 s at 20 m/s: 25 m past the first building. What is nearly still froze; what still
    // flies goes on.
    walk(1.5f);
    int frozen = 0;
    for (auto& f : behind->fragments()) {
        float speed = math::Magnitude(f->body()->velocity());
        if (f->state() == DebrisState::Frozen) {
            ++frozen;
            EXPECT_LE(speed, s.freezeBelowSpeed);
        } else {
            EXPECT_EQ(f->state(), DebrisState::Live);
            EXPECT_GT(speed, s.freezeBelowSpeed * 0.5f);  // it was too fast a step ago
        }
    }
    EXPECT_GT(frozen, 0);
    EXPECT_EQ(budget().hiddenCount(), 0);
    // 4.5 s: 85 m past it, its pieces all well beyond the retirement distance: nothing of it is
    // live any more; a piece retired while still flying is hidden rather than frozen in the air.
    walk(3.f);
    for (auto& f : behind->fragments())
        EXPECT_TRUE(f->state() == DebrisState::Frozen || f->state() == DebrisState::Hidden);
    for (auto& f : ahead->fragments()) EXPECT_EQ(f->state(), DebrisState::Live);
    EXPECT_EQ(budget().liveCount(), 20);
    EXPECT_EQ(budget().frozenCount() + budget().hiddenCount(), 20);
}

TEST_F(DestructionFixture, PiecesFallenFarBelowTheTrackedPointAreRetiredHidden) {
    // A tower on a ledge in the sky, ahead of the monster: what falls off has nothing below it.
    struct Case {
        const char* name;
        float fallenBelowDistance;
        bool fallenPiecesRetire;
    };
    const Case cases[] = {{"the budget's distance", 15.f, true}, {"a distance nothing reaches", 5000.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().ResetAll();
        budget().settings.fallenBelowDistance = c.fallenBelowDistance;
        auto* ledge = GameObject::Create("Ledge");
        ledge->transform()->SetPosition({0, -0.5f, 0});
        ledge->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
        auto* monster = GameObject::Create("Monster");
        monster->transform()->SetPosition({0, 0, -5});  // facing +z: the tower is ahead of it
        budget().SetTrackedPoint(monster->transform());
        Rigid* tower = Solid("Tower", {0, 0, 0}, {3, 9, 3}, 30);
        tower->Demolish();
        for (auto& f : tower->fragments()) f->body()->AddForce({0, 0, 6}, ForceMode::VelocityChange);
        Run(4.0);  // what left the ledge has fallen far more than the distance by now
        int fell = 0;
        for (auto& f : tower->fragments()) {
            const float y = f->transform()->position().y;
            if (y > -1.f) continue;
            ++fell;
            if (c.fallenPiecesRetire) {
                // Taken out while still falling: hidden, never frozen in the air.
                EXPECT_EQ(f->state(), DebrisState::Hidden) << "at y " << y;
                EXPECT_GT(y, -c.fallenBelowDistance - 2.f);
            } else {
                EXPECT_EQ(f->state(), DebrisState::Live) << "at y " << y;
            }
        }
        EXPECT_GT(fell, 0);
        EXPECT_EQ(budget().hiddenCount() > 0, c.fallenPiecesRetire);
    }
}
