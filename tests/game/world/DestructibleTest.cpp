// Buildings that break on contact: who may smash them, once only, the voxel start-up, the
// sound-only buildings, demolition in place, and the small companions.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "game/audio/SFXManager.h"
#include "game/world/InitializeDestructionAfterBuild.h"
#include "game/world/SpawnParticlesOnImpact.h"
#include "game/world/SwapToVoxelOnEnter.h"
#include "platform/core/World.h"
#include "platform/destruction/DebrisBudget.h"
#include "platform/destruction/Rigid.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/Haptics.h"

using namespace engine;
using world_testing::WorldFixture;

namespace {

// Counts the pieces that have left the Inactive state, so a piece later hidden still counts as
// released. Empty entries are skipped.
int Released(const RigidRoot* root) {
    int n = 0;
    for (auto& p : root->pieces()) n += p && p->state() != DebrisState::Inactive ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(WorldFixture, ABuildingBreaksOnceAndOnlyForThePlayerTagOrTheEnemyLayer) {
    struct Case {
        const char* name;
        const char* tag;
        int layer;
        bool smashes;
    };
    // Either the tag Player or the layer Enemy is enough by itself. The layer Player without the
    // tag, or the tag Enemy without the layer, is not.
    const Case cases[] = {
        {"the monster (tag Player)", "Player", world_testing::kPlayerLayer, true},
        {"the thrown enemy (layer Enemy)", "Untagged", world_testing::kEnemyLayer, true},
        {"tag Player on another layer", "Player", 0, true},
        {"layer Player without the tag", "Untagged", world_testing::kPlayerLayer, false},
        {"tag Enemy on the default layer", "Enemy", 0, false},
        {"anything else", "Untagged", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so the sound, haptic and debris counts below start afresh.
        TearDown();
        SetUp();
        Sounds();
        TestBuilding b = Building({0, 0, 10});
        b.swap->sfxOnSmash = smashClip;
        Run(0.5);  // the start-up sequence is over: pieces ready and hidden
        auto* root = b.voxels->GetComponent<RigidRoot>();
        ASSERT_TRUE(root->isInitialized());
        ASSERT_FALSE(b.voxels->activeSelf());

        GameObject* mover = Mover("Mover", {0, 2, 0}, c.tag, c.layer);
        Drive(mover, {0, 0, 20}, 1.0);  // through the building and out the far side
        EXPECT_EQ(b.swap->swapped(), c.smashes);
        EXPECT_EQ(b.mesh->activeSelf(), !c.smashes);
        EXPECT_EQ(b.voxels->activeSelf(), c.smashes);
        // A smash releases the whole building at once; a refused contact releases nothing.
        EXPECT_EQ(Released(root), c.smashes ? root->pieceCount() : 0);
        EXPECT_EQ(SoundsPlayed(), c.smashes ? 1 : 0);
        EXPECT_EQ(Haptics::Count(HapticKind::MediumTap), c.smashes ? 1 : 0);

        // A second contact, from another collider that may smash, changes nothing more.
        GameObject* second = Mover("Second", {0, 2, 0}, "Player", world_testing::kPlayerLayer);
        Drive(second, {0, 0, 20}, 1.0);
        // These totals hold for every row: where the first mover smashed, the second adds nothing,
        // and where it was refused, the second does the smashing. Either way there is one sound,
        // one tap and one release of each piece.
        EXPECT_TRUE(b.swap->swapped());
        EXPECT_EQ(SoundsPlayed(), 1);
        EXPECT_EQ(Haptics::Count(HapticKind::MediumTap), 1);
        EXPECT_FALSE(b.mesh->activeSelf());
        EXPECT_EQ(Released(root), root->pieceCount());
        EXPECT_EQ(DebrisBudget::Get().releasedTotal(), root->pieceCount());
    }
}

// A smash throws the pieces off to the side of the smasher's line they lie on, and on ahead with
// it, so they clear its way and the camera's view behind it: a building left of the monster's
// line bursts further left and forward than its burst alone would throw it.
TEST_F(WorldFixture, SmashedPiecesFlyOffToTheSmashersSideAndOnAhead) {
    // Smashes a fresh building with the given scatter speeds and returns the mean velocity of its
    // live pieces just after the smash.
    auto meanVelocity = [&](float side, float forward) {
        TearDown();
        SetUp();
        // The centre lies 2.2 to the left of the mover's line at x = 0, so the smash has a clear
        // side yet the mover still touches the building.
        TestBuilding b = Building({-2.2f, 0, 10}, 3);
        b.swap->scatterSideSpeed = side;
        b.swap->scatterForwardSpeed = forward;
        Run(0.5);
        GameObject* mover = Mover("Mover", {0, 2, 0}, "Player", world_testing::kPlayerLayer);
        // Driven a frame at a time to stop at the first contact, so the velocities are read before
        // gravity and collisions change them much. Forty frames at 20 units a second cover about
        // 13.3 units, enough to reach z = 10.
        for (int i = 0; i < 40 && !b.swap->swapped(); ++i) Drive(mover, {0, 0, 20}, 1.0 / 60.0);
        EXPECT_TRUE(b.swap->swapped());
        Step(1);
        Vector3 sum(0);
        int n = 0;
        for (auto& p : b.voxels->GetComponent<RigidRoot>()->pieces())
            if (p && p->state() == DebrisState::Live) {
                sum += p->body()->velocity();
                ++n;
            }
        EXPECT_GT(n, 0);
        return n ? sum / static_cast<float>(n) : sum;
    };
    // Subtracting the run without scatter leaves what the scatter adds. The limits of 4 and 6 are
    // two thirds of the 6 and 9 asked for, which leaves room for pieces that collide.
    const Vector3 burstOnly = meanVelocity(0, 0);
    const Vector3 scattered = meanVelocity(6, 9);
    EXPECT_LT(scattered.x - burstOnly.x, -4.f) << "off to the left, the side the building stood on";
    EXPECT_GT(scattered.z - burstOnly.z, 6.f) << "and on ahead along the smasher's way";
}

TEST_F(WorldFixture, PiecesShowWhileTheyInitialiseThenWaitHiddenForTheSmash) {
    TestBuilding b = Building({0, 0, 10}, 3);
    auto* root = b.voxels->GetComponent<RigidRoot>();
    Step(1);
    EXPECT_FALSE(root->isInitialized());  // after 0.2 s
    // Initialisation falls within this stretch, and the pieces are still on show at its end; the
    // next 0.2 s covers the moment they are hidden.
    Run(0.25);
    EXPECT_TRUE(root->isInitialized());
    EXPECT_TRUE(b.voxels->activeSelf());
    // Three pieces along each edge make 3 x 3 x 3 = 27.
    EXPECT_EQ(root->pieceCount(), 27);
    Run(0.2);
    EXPECT_FALSE(b.voxels->activeSelf());
    EXPECT_TRUE(b.mesh->activeSelf());
    for (auto& p : root->pieces()) EXPECT_EQ(p->state(), DebrisState::Inactive);
}

TEST_F(WorldFixture, ABuildingSmashedWhileItsPiecesInitialiseKeepsThemOnShow) {
    TestBuilding b = Building({0, 0, 3});
    // By 0.3 s the pieces are initialised but not yet hidden, so the smash lands between the two
    // steps. The later wait runs past the time of the hiding, which must not switch off a smashed
    // building.
    Run(0.3);
    GameObject* mover = Mover("Monster", {0, 2, 0}, "Player", world_testing::kPlayerLayer);
    Drive(mover, {0, 0, 30}, 0.5);
    EXPECT_TRUE(b.swap->swapped());
    Run(0.5);
    EXPECT_TRUE(b.voxels->activeSelf());
    EXPECT_FALSE(b.mesh->activeSelf());
}

TEST_F(WorldFixture, ASoundOnlyBuildingPlaysOnceKeepsItsMeshAndNeverPreparesItsPieces) {
    Sounds();
    TestBuilding b = Building({0, 0, 10});
    b.swap->sfxOnSmash = smashClip;
    // Set before the first frame, so the start-up already knows that the pieces will not be
    // needed.
    b.swap->dontSwapJustPlaySFX = true;
    Run(0.5);
    auto* root = b.voxels->GetComponent<RigidRoot>();
    GameObject* mover = Mover("Monster", {0, 2, 0}, "Player", world_testing::kPlayerLayer);
    Drive(mover, {0, 0, 20}, 1.0);
    Drive(Mover("Again", {0, 2, 0}, "Player", world_testing::kPlayerLayer), {0, 0, 20}, 1.0);
    // Here swapped() records that the contact was used up, not that the mesh was exchanged, which
    // is why the second mover makes no sound.
    EXPECT_TRUE(b.swap->swapped());
    EXPECT_EQ(SoundsPlayed(), 1);
    EXPECT_TRUE(b.mesh->activeSelf());
    EXPECT_FALSE(root->isInitialized());
    EXPECT_EQ(Released(root), 0);
    EXPECT_EQ(Haptics::Count(HapticKind::MediumTap), 0);
}

TEST_F(WorldFixture, DemolishOnEnterBreaksTheSolidBodiesInPlace) {
    auto* building = GameObject::Create("Landmark");
    building->transform()->SetPosition({0, 0, 10});
    auto* trigger = building->AddComponent<BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize({6, 8, 6});
    // Raising the centre by half the height of 8 puts the bottom of the trigger at ground level.
    trigger->SetCenter({0, 4, 0});
    Rigid* parts[2];
    for (int i = 0; i < 2; ++i) {
        auto* part = GameObject::Create("Part" + std::to_string(i), building->transform());
        // Gives x = -1.5 and 1.5; at 2 units wide, the two parts stand with a gap of 1 between
        // them.
        part->transform()->SetLocalPosition({i * 3.f - 1.5f, 4, 0});
        part->transform()->SetLocalScale({2, 8, 2});
        part->AddComponent<MeshRenderer>()->mesh = Mesh::Box(Vector3(1));
        part->AddComponent<BoxCollider>();
        parts[i] = part->AddComponent<Rigid>();
        parts[i]->fragmentCount = 6;
    }
    // Added after the parts, which it has gathered as its bodies by the end of the first step.
    auto* swap = building->AddComponent<game::SwapToVoxelOnEnter>();
    swap->demolitionType = game::DemolitionType::DemolishOnEnter;
    Step(1);
    ASSERT_EQ(swap->bodies().size(), 2u);
    EXPECT_TRUE(parts[0]->isInitialized());
    EXPECT_TRUE(parts[1]->isInitialized());
    Run(0.5);
    Drive(Mover("Monster", {0, 2, 0}, "Player", world_testing::kPlayerLayer), {0, 0, 20}, 1.0);
    EXPECT_TRUE(parts[0]->isDemolished());
    EXPECT_TRUE(parts[1]->isDemolished());
    // Two bodies of 6 fragments each give 12.
    EXPECT_EQ(DebrisBudget::Get().releasedTotal(), 12);
}

TEST_F(WorldFixture, TheSmashEffectIsAPooledCopyAtTheBuildingWithoutRotation) {
    World& w = World::Get();
    Scene* previous = w.creationScene();
    w.SetCreationScene(w.templateScene());
    GameObject* effect = GameObject::Create("SmashBurst");
    w.SetCreationScene(previous);
    TestBuilding b = Building({5, 0, 10});
    // The building is turned by 90 degrees so that an effect copying its rotation would fail the
    // identity check at the end.
    b.root->transform()->SetRotation(math::Euler({0, 90, 0}));
    b.swap->playParticleFX = true;
    b.swap->particleToPlay = effect;
    Run(0.5);
    Drive(Mover("Monster", {5, 2, 0}, "Player", world_testing::kPlayerLayer), {0, 0, 20}, 1.0);
    ASSERT_EQ(Pool::SpawnedCount(effect), 1);
    GameObject* copy = nullptr;
    // Returning true ends the walk at the first match.
    World::Get().ForEachObject(false, [&](GameObject* g) {
        if (Pool::IsSpawned(g) && g->name.find("SmashBurst") != std::string::npos) copy = g;
        return copy != nullptr;
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(glm::distance(copy->transform()->position(), Vector3(5, 0, 10)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::dot(copy->transform()->rotation(), Quaternion(1, 0, 0, 0)), 1.f, 1e-5f);
}

TEST_F(WorldFixture, InitializeDestructionAfterBuildWaitsHalfASecond) {
    auto* g = GameObject::Create("GeneratedWall");
    auto* root = g->AddComponent<RigidRoot>();
    auto* piece = GameObject::Create("Piece", g->transform());
    piece->AddComponent<MeshRenderer>()->mesh = Mesh::Box(Vector3(1));
    piece->AddComponent<BoxCollider>();
    auto* init = g->AddComponent<game::InitializeDestructionAfterBuild>();
    // The component has found the root on its own object as soon as it is added, before any frame
    // runs.
    EXPECT_EQ(init->destructionRoot.get(), root);
    // Checks at 0.45 s and 0.55 s bracket the half second.
    Run(0.45);
    EXPECT_FALSE(root->isInitialized());
    Run(0.1);
    EXPECT_TRUE(root->isInitialized());
    EXPECT_EQ(root->pieceCount(), 1);
}

TEST_F(WorldFixture, DebrisPuffsDustOnlyWhereItHitsTheSpawnLayerAndTheDustGoesBackAfterASecond) {
    World& w = World::Get();
    Scene* previous = w.creationScene();
    w.SetCreationScene(w.templateScene());
    GameObject* dust = GameObject::Create("Dust");
    w.SetCreationScene(previous);
    Ground();
    auto* shelf = GameObject::Create("Shelf");  // default layer, under the second piece
    shelf->transform()->SetPosition({20, 3, 0});
    shelf->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    // One piece falls on the ground at x = 0 and the other on the shelf at x = 20, so the two
    // differ in the layer they hit.
    for (float x : {0.f, 20.f}) {
        auto* piece = GameObject::Create("Piece");
        piece->transform()->SetPosition({x, 6, 0});
        piece->AddComponent<BoxCollider>();
        piece->AddComponent<Rigidbody>();
        auto* spawn = piece->AddComponent<game::SpawnParticlesOnImpact>();
        // The field is a bit mask, so the layer number is shifted into its bit.
        spawn->spawnLayer = 1u << world_testing::kGroundLayer;
        spawn->spawnParticle = dust;
    }
    Run(1.5);
    // Adding the returned copies to those still out counts each copy made, so dust from the shelf
    // would show up even if it had already gone back.
    EXPECT_EQ(Pool::SpawnedCount(dust) + Pool::DespawnedCount(dust), 1);
    EXPECT_EQ(Pool::SpawnedCount(dust), 1);
    Run(1.2);
    EXPECT_EQ(Pool::SpawnedCount(dust), 0);
    EXPECT_EQ(Pool::DespawnedCount(dust), 1);
}
