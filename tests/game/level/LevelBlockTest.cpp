// Track blocks: the generated road (its exact extrusion, its collider, its removal), the land
// theme applier, and the water borders.
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "game/level/LevelBlock.h"
#include "game/world/ApplyLevelTheme.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineBoxColliders.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/spline/ObjectPlacer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMeshGenerator.h"

using namespace engine;
using namespace game;
using world_testing::Colored;
using world_testing::EnvironmentFixture;

namespace {

struct Block {
    GameObject* root = nullptr;
    SplineComputer* path = nullptr;
    LevelBlock* block = nullptr;
};

// A block along a gentle 150 m curve at height `y`; `withRoad` authors a generator on the path.
Block MakeBlock(float y, bool withRoad) {
    Block b;
    b.root = GameObject::Create("Block");
    // The root stays inactive until the caller turns it on, so the block wakes with its path
    // assigned and the caller can still add components.
    b.root->SetActive(false);
    auto* pathObject = GameObject::Create("Path", b.root->transform());
    b.path = pathObject->AddComponent<SplineComputer>();
    // The points run 150 m along z and swing 10 m to either side in x. The height is constant, so
    // expected road heights follow directly from y.
    b.path->SetPoints(std::vector<Vector3>{{0, y, 0}, {10, y, 50}, {0, y, 100}, {-10, y, 150}});
    if (withRoad) {
        pathObject->AddComponent<MeshRenderer>();
        auto* g = pathObject->AddComponent<SplineMeshGenerator>();
        g->SetSpline(b.path);
    }
    b.block = b.root->AddComponent<LevelBlock>();
    b.block->blockPath = b.path;
    return b;
}

// Builds the placer and its item in the template scene, so they serve as originals to copy and are
// not part of the level.
GameObject* PlacerTemplate(const char* name, int count) {
    World& w = World::Get();
    Scene* previous = w.creationScene();
    w.SetCreationScene(w.templateScene());
    GameObject* item = GameObject::Create(std::string(name) + "Item");
    auto* placerObject = GameObject::Create(name);
    auto* placer = placerObject->AddComponent<ObjectPlacer>();
    placer->objects = {item};
    placer->spawnCount = count;
    // The creation scene is global to the world; without this line everything made later would
    // also land in the template scene.
    w.SetCreationScene(previous);
    return placerObject;
}

}  // namespace

TEST_F(EnvironmentFixture, CreatePathMeshLaysTheRoadWithTheAuthoredExtrusion) {
    InstallLevels({EnvironmentType::Water});
    Block b = MakeBlock(5.f, false);
    b.root->SetActive(true);
    auto road = Colored("Road", {0.5f, 0.5f, 0.55f});
    auto box = Mesh::Box(Vector3(1));
    b.block->CreatePathMesh(road, box);

    auto* generator = b.path->GetComponent<SplineMeshGenerator>();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(b.block->_pathMesh.get(), generator);
    EXPECT_EQ(generator->spline(), b.path);
    ASSERT_EQ(generator->channels.size(), 1u);
    const SplineMeshGenerator::Channel& c = generator->channels[0];
    EXPECT_EQ(c.name, "Extrude");
    EXPECT_EQ(c.type, SplineMeshGenerator::Channel::Type::Extrude);
    ASSERT_EQ(c.meshes.size(), 1u);
    EXPECT_EQ(c.meshes[0], box);
    EXPECT_EQ(c.count, 31);
    EXPECT_EQ(c.minScale, Vector3(18.34f, 172.8f, 0.f));
    EXPECT_EQ(c.maxScale, Vector3(18.34f, 172.8f, 0.f));
    // The offset follows from the height: a unit box scaled to 172.8 reaches 86.4 above its
    // centre, and moving it down by 86.21 leaves the top 0.19 above the path.
    EXPECT_EQ(c.minOffset, Vector2(0.f, -86.21f));
    EXPECT_EQ(c.maxOffset, Vector2(0.f, -86.21f));
    EXPECT_TRUE(c.overrideNormal);
    EXPECT_EQ(c.customNormal, Vector3(0, 1, 0));
    EXPECT_FALSE(c.overrideUV);

    auto* renderer = b.path->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material(), road);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(b.block->PathMeshRenderer(), renderer);
    auto* boxes = b.path->GetComponent<SplineBoxColliders>();
    ASSERT_NE(boxes, nullptr);
    // Kept for the end of the test, where a second creation must give the same number of boxes and
    // not twice as many.
    const int boxCount = boxes->boxCount();
    EXPECT_GT(boxCount, 10);
    ASSERT_NE(generator->mesh(), nullptr);
    EXPECT_GT(generator->mesh()->triangleCount(), 31u * 10u);

    // The road's colliders are boxes along it, built from the rebuilt road: their top lies 0.19 m
    // above the track line.
    Step(1);
    // Three places along the curve are probed, so a collider that fits only the middle or one end
    // would fail.
    for (double percent : {0.1, 0.5, 0.9}) {
        Vector3 p = b.path->EvaluatePosition(percent);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 30, 0), {0, -1, 0}, hit, 100.f)) << percent;
        EXPECT_TRUE(hit.collider->transform()->IsChildOf(b.path->transform()));
        EXPECT_NE(dynamic_cast<BoxCollider*>(hit.collider.get()), nullptr);
        // The path lies at height 5, and 5 + 0.19 gives 5.19.
        EXPECT_NEAR(hit.point.y, 5.19f, 0.02f);
        // The road is 18.34 m wide: 8 m to the side is still road, 10 m is not.
        SplineSample s = b.path->Evaluate(percent);
        // Dropping the y part and normalising again makes the factors 8 and 10 true horizontal
        // metres. Half of 18.34 is 9.17, so the first ray hits and the second misses.
        Vector3 side = s.right * Vector3(1, 0, 1);
        side = glm::normalize(side);
        EXPECT_TRUE(Physics::Raycast(p + side * 8.f + Vector3(0, 30, 0), {0, -1, 0}, hit, 100.f));
        EXPECT_FALSE(Physics::Raycast(p + side * 10.f + Vector3(0, 30, 0), {0, -1, 0}, hit, 100.f));
    }

    // Creating it again replaces the generator instead of adding a second.
    b.block->CreatePathMesh(road, box);
    // The replaced generator and its boxes disappear during this frame; counting earlier could
    // still find them.
    Step(1);
    EXPECT_EQ(b.path->GetComponents<SplineMeshGenerator>().size(), 1u);
    EXPECT_EQ(b.path->GetComponents<SplineBoxColliders>().size(), 1u);
    EXPECT_EQ(b.path->GetComponentsInChildren<BoxCollider>().size(), static_cast<size_t>(boxCount));
}

TEST_F(EnvironmentFixture, DeletePathMeshTakesTheRoadAwayAndIsHarmlessTwice) {
    InstallLevels({EnvironmentType::Land});
    Block b = MakeBlock(0.f, false);
    b.root->SetActive(true);
    b.block->CreatePathMesh(Colored("Road", Color::White()), Mesh::Box(Vector3(1)));
    Step(1);
    RaycastHit hit;
    Vector3 above = b.path->EvaluatePosition(0.5) + Vector3(0, 30, 0);
    // The ray must hit before the deletion, or the miss at the end would prove nothing.
    ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, hit, 100.f));

    b.block->DeletePathMesh();
    // The block lets go of the generator at once, while the component itself is checked only after
    // a step. The renderer stays on the path and is just switched off.
    EXPECT_FALSE(b.block->_pathMesh);
    EXPECT_FALSE(b.path->GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(b.block->PathMeshRenderer(), nullptr);
    b.block->DeletePathMesh();
    Step(1);
    EXPECT_EQ(b.path->GetComponent<SplineMeshGenerator>(), nullptr);
    EXPECT_TRUE(b.path->GetComponentsInChildren<BoxCollider>().empty());
    EXPECT_FALSE(Physics::Raycast(above, {0, -1, 0}, hit, 100.f));
}

TEST_F(EnvironmentFixture, ABlockWithAnAuthoredRoadOnALandLevelThemesItOnce) {
    struct Case {
        EnvironmentType env;
        bool withRoad;
        bool preThemed;
        bool expectApplier;
    };
    // Only land together with a road leads to an applier. The second case starts with one already
    // attached and must still end with one, not two.
    const Case cases[] = {
        {EnvironmentType::Land, true, false, true},   {EnvironmentType::Land, true, true, true},
        {EnvironmentType::Land, false, false, false}, {EnvironmentType::Water, true, false, false},
        {EnvironmentType::Sky, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToName(c.env)) + (c.withRoad ? " road" : " no road") +
                     (c.preThemed ? " pre-themed" : ""));
        // Each case gets a fresh world by running the fixture's own pair by hand. The framework's
        // SetUp comes before the loop and its TearDown after it, so the calls stay balanced.
        TearDown();
        SetUp();
        InstallLevels({c.env});
        Manager(0);
        // Without a game state machine the block reads the level from the data bank.
        auto value = std::make_unique<IntScriptableData>();
        // The registry takes ownership of the asset, so the test keeps only a plain pointer to
        // enable it.
        auto* current = static_cast<IntScriptableData*>(AssetRegistry::Get().Add("CurrentLevel", std::move(value)));
        current->Enable();
        Block b = MakeBlock(0.f, c.withRoad);
        // The applier has to be there before the root is activated, since that is when the block
        // decides whether to add its own.
        if (c.preThemed)
            ApplyLevelTheme::CreateApplyComponent(ApplyLevelTheme::LevelElement::Land, b.path->gameObject());
        b.root->SetActive(true);
        auto appliers = b.path->GetComponents<ApplyLevelTheme>();
        ASSERT_EQ(appliers.size(), c.expectApplier ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(b.block->_pathMesh), c.withRoad);
        if (!c.expectApplier) continue;
        EXPECT_EQ(appliers[0]->element, ApplyLevelTheme::LevelElement::Land);
        // The material is compared a frame later, which gives the applier time to put on the
        // theme's ground material.
        Step(1);
        EXPECT_EQ(b.path->GetComponent<MeshRenderer>()->material(), themes[0]->groundMaterial);
    }
}

TEST_F(EnvironmentFixture, WaterBordersAreCopiesDrivenByTheBlockAndRebuiltAtStart) {
    InstallLevels({EnvironmentType::Water});
    Block b = MakeBlock(0.f, false);
    b.root->SetActive(true);
    GameObject* buoys = PlacerTemplate("Buoys", 8);
    GameObject* rocks = PlacerTemplate("Rocks", 5);
    // The block copies the templates and gives each copy its own path and root, so the templates
    // can be used again below.
    b.block->CreateWaterPathBorders({buoys->GetComponent<ObjectPlacer>(), rocks->GetComponent<ObjectPlacer>()});
    ASSERT_EQ(b.block->pathBorders.size(), 2u);
    EXPECT_EQ(b.block->pathBorders[0]->placed().size(), 8u);
    EXPECT_EQ(b.block->pathBorders[1]->placed().size(), 5u);
    for (auto& p : b.block->pathBorders) {
        EXPECT_EQ(p->spline(), b.path);
        EXPECT_EQ(p->transform()->parent(), b.root->transform());
    }
    // A Ref turns null when its object dies. The list empties at once, but the object is gone only
    // after the next step.
    Ref<GameObject> first = b.block->pathBorders[0]->gameObject();
    b.block->DeletePathBorders();
    EXPECT_TRUE(b.block->pathBorders.empty());
    Step(1);
    EXPECT_FALSE(first);

    // A block authored with borders rebuilds them when it starts (after the level is built).
    Block authored = MakeBlock(0.f, false);
    auto* border = GameObject::Create("Border", authored.root->transform())->AddComponent<ObjectPlacer>();
    border->objects = {buoys->GetComponent<ObjectPlacer>()->objects[0]};
    border->spawnCount = 4;
    // With building on awake off, the placer leaves the work to the block.
    border->buildOnAwake = false;
    authored.block->pathBorders.push_back(border);
    authored.root->SetActive(true);
    border->SetSpline(authored.path);
    // Clearing removes whatever SetSpline may have placed, so the four items found after the step
    // can only come from the block's start.
    border->Clear();
    EXPECT_EQ(border->placed().size(), 0u);
    Step(1);
    EXPECT_EQ(border->placed().size(), 4u);
}
