/*
 * Checks how StaticInstanceBatches groups instances, first by adding and removing matrices
 * directly, then with building pieces that freeze once they come to rest. The last test is about
 * release instead: a moving activator breaks a solid building and frees part of a waiting wall.
 * Within a test the counts build on the earlier calls, so their order matters.
 */
#include <gtest/gtest.h>

#include "DestructionFixture.h"

using namespace engine;
using destruction_test::DestructionFixture;

TEST_F(DestructionFixture, BatchesKeepOneListPerMeshAndMaterialThroughAddsAndRemoves) {
    auto other = Mesh::Box(Vector3(2));
    std::vector<StaticInstanceBatches::Handle> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(batches().Add(cube, brick, glm::translate(Matrix4(1), Vector3(i, 0, 0))));
    auto glassHandle = batches().Add(cube, glass, Matrix4(1));
    auto otherHandle = batches().Add(other, brick, Matrix4(1));
    // A null mesh yields handle 0 and adds nothing, so the total below is 5 + 1 + 1 = 7.
    EXPECT_EQ(batches().Add(nullptr, brick, Matrix4(1)), 0u);
    EXPECT_EQ(batches().CountFor(cube.get(), brick.get()), 5u);
    EXPECT_EQ(batches().CountFor(cube.get(), glass.get()), 1u);
    EXPECT_EQ(batches().CountFor(other.get(), brick.get()), 1u);
    EXPECT_EQ(batches().activeBatchCount(), 3u);
    EXPECT_EQ(batches().instanceCount(), 7u);

    // Removing from the middle moves the last instance into the hole; handles stay valid.
    std::uint64_t before = batches().batches()[0].version;
    batches().Remove(handles[1]);
    batches().Remove(handles[1]);  // twice is harmless
    EXPECT_NE(batches().batches()[0].version, before);
    const auto& m = batches().batches()[0].matrices;
    ASSERT_EQ(m.size(), 4u);
    // Index 1 held x = 1; the last matrix, x = 4, took its place, so the list now reads 0, 4, 2,
    // 3. Column 3 of a matrix is its translation.
    EXPECT_EQ(Vector3(m[1][3]), Vector3(4, 0, 0));
    batches().Remove(handles[4]);  // the moved one
    ASSERT_EQ(m.size(), 3u);
    std::vector<float> xs;
    for (auto& x : m) xs.push_back(x[3].x);
    // Removal reorders the list, so the remaining positions are compared without regard to order.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 2, 3}));

    // An emptied batch lets go of its mesh and is reused by the next pair.
    std::weak_ptr<Mesh> watch = other;
    batches().Remove(otherHandle);
    // With the test's own pointer dropped, the mesh can expire only if the batch has released its
    // share too.
    other.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(batches().activeBatchCount(), 2u);
    size_t slots = batches().batches().size();
    auto again = batches().Add(Mesh::Box(Vector3(3)), glass, Matrix4(1));
    EXPECT_EQ(batches().batches().size(), slots);
    batches().Remove(again);
    batches().Remove(glassHandle);
    EXPECT_EQ(batches().instanceCount(), 3u);
}

TEST_F(DestructionFixture, FrozenPiecesCountPerMeshAndMaterialAndFollowTheirBuilding) {
    Ground();
    auto tile = Mesh::Box(Vector3(1, 0.5f, 1));
    RigidRoot* bricks = Voxels("Bricks", {0, 0, 0}, 3, 1.f, cube, brick);     // 27 cube/brick
    RigidRoot* windows = Voxels("Windows", {30, 0, 0}, 2, 1.f, tile, glass);  // 8 tile/glass
    RigidRoot* more = Voxels("MoreBricks", {60, 0, 0}, 2, 1.f, cube, brick);  // 8 cube/brick
    for (RigidRoot* r : {bricks, windows, more}) r->SetSimulationTypeDynamic();
    Run(8.0);
    ASSERT_EQ(budget().liveCount(), 0);
    EXPECT_EQ(budget().frozenCount(), 43);
    EXPECT_EQ(batches().CountFor(cube.get(), brick.get()), 35u);
    EXPECT_EQ(batches().CountFor(tile.get(), glass.get()), 8u);
    // Cube and glass are both in use, but not together: instances are counted by the pair.
    EXPECT_EQ(batches().CountFor(cube.get(), glass.get()), 0u);
    EXPECT_EQ(batches().activeBatchCount(), 2u);

    // Hiding a building hides its frozen pieces; showing it brings them back.
    windows->gameObject()->SetActive(false);
    EXPECT_EQ(batches().CountFor(tile.get(), glass.get()), 0u);
    windows->gameObject()->SetActive(true);
    EXPECT_EQ(batches().CountFor(tile.get(), glass.get()), 8u);
    // Destroying one (a level unloading) takes its instances away.
    Object::Destroy(more->gameObject());
    Step(1);
    EXPECT_EQ(batches().CountFor(cube.get(), brick.get()), 27u);
    // 43 less the 8 destroyed: 27 bricks and 8 windows remain.
    EXPECT_EQ(budget().frozenCount(), 35);
    Engine::Get().ResetAll();
    EXPECT_EQ(batches().instanceCount(), 0u);
    EXPECT_EQ(budget().frozenCount(), 0);
}

TEST_F(DestructionFixture, ActivatorDemolishesRigidsAndReleasesWaitingPiecesItTouches) {
    Ground();
    Rigid* tower = Solid("Tower", {10, 0, 0}, {4, 8, 4}, 20);
    RigidRoot* wall = Voxels("Wall", {30, 0, 0}, 4);  // 4 m cube of pieces; shown, waiting
    wall->Initialize();
    auto* activatorObject = GameObject::Create("Activator");
    activatorObject->transform()->SetPosition({0, 1, 0});
    auto* activator = activatorObject->AddComponent<DestructionActivator>();
    activator->radius = 1.f;
    // Flies low along x: through the tower and the bottom row of the wall.
    for (int frame = 0; frame < 150; ++frame) {
        // 150 steps of 0.3 reach x = 45, past the tower (8 to 12) and the wall (28 to 32).
        activatorObject->transform()->Translate({0.3f, 0, 0}, true);
        Step(1);
    }
    EXPECT_TRUE(tower->isDemolished());
    EXPECT_EQ(activator->demolitions(), 1);
    int released = 0, waiting = 0;
    for (auto& p : wall->pieces()) {
        // At height 1 with radius 1 the activator reaches up to y = 2. Piece centres start at 0.5,
        // 1.5, 2.5 and 3.5, so the limit admits the two lowest rows.
        bool low = p->transform()->position().y < 2.5f;  // the bottom rows it could reach
        (p->state() == DebrisState::Inactive ? waiting : released) += 1;
        if (p->state() != DebrisState::Inactive) {
            EXPECT_TRUE(low);
        }
    }
    EXPECT_GT(released, 0);
    EXPECT_GT(waiting, 0);
    // Activations match the wall's released pieces alone; the tower counts apart, as one
    // demolition.
    EXPECT_EQ(activator->activations(), released);
}
