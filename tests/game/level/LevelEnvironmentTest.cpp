// The environment on a level: the scenery the state machine shows for each environment, and the
// debug switches that turn a track block's road into water, lay a road on a water track and
// recolour the roads and the sand.
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "game/level/EndSection.h"
#include "game/level/GameManager.h"
#include "game/level/LevelBlock.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Templates.h"
#include "platform/render/Renderer.h"
#include "platform/spline/ObjectPlacer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMeshGenerator.h"

using namespace engine;
using namespace game;
using world_testing::EnvironmentFixture;

namespace {
using Env = EnvironmentType;

// A track block with its road generated along a straight 200 m path.
LevelBlock* RoadBlock(const std::shared_ptr<Material>& road) {
    // The block and its path are separate objects, the path being a child, so renderer and
    // generator are looked up on the path in the tests below and not on the block.
    auto* g = GameObject::Create("Block");
    auto* path = GameObject::Create("Path", g->transform());
    auto* spline = path->AddComponent<SplineComputer>();
    spline->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    auto* block = g->AddComponent<LevelBlock>();
    block->blockPath = spline;
    // The call takes just the material and the cross-section mesh, so the block's path has to be
    // assigned before it.
    block->CreatePathMesh(road, Mesh::Box(Vector3(1)));
    return block;
}
}  // namespace

// Each row builds a fresh world, starts a GameManager on a level of one environment and compares
// the active scenery with the flags in the table.
TEST_F(EnvironmentFixture, EachEnvironmentShowsItsOwnWaterAndOceanFloor) {
    struct Case {
        Env env;
        bool showOceanFloor;
        // Expected activeSelf() of waterLand, waterWater and oceanFloor, in that order.
        bool landWater, trackWater, floor;
    };
    // The two Water rows differ only in the ocean floor setting, which decides the floor and
    // leaves the water alone. Land and Sky have the setting on and still expect no floor, so the
    // setting is not enough by itself.
    const Case cases[] = {
        {Env::Land, true, true, false, false},
        {Env::Water, true, false, true, true},
        {Env::Water, false, false, true, false},
        {Env::Sky, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToName(c.env)) + (c.showOceanFloor ? "" : " without ocean floor"));
        // The fixture's SetUp has already run when the loop starts, so every pass first tears down
        // and then sets up again. The TearDown that gtest runs at the end then pairs with the
        // SetUp of the last row.
        TearDown();
        SetUp();
        InstallLevels({c.env});
        EnvironmentManager::SetShowOceanFloor(c.showOceanFloor);
        // A minimal level: a 100 m spline tagged "LevelSpline" and an end section with a single
        // multiplier zone.
        Templates::Register("TestLevel", [] {
            auto* root = GameObject::Create("Level");
            auto* track = GameObject::Create("Track", root->transform());
            track->tag = "LevelSpline";
            track->AddComponent<SplineComputer>()->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}});
            auto* zone = GameObject::Create("Zone", root->transform())->AddComponent<ScoreMultiplier>();
            root->AddComponent<EndSection>()->multipliers.push_back(zone);
            return root;
        });
        EnvironmentManager* m = Manager(0);
        auto* bg = GameObject::Create("Background");
        auto* bgWater = GameObject::Create("BackgroundWaterLevelPos");
        // The marker lies away from the origin, where the background starts, so the position check
        // below can tell a moved background from one left in place.
        bgWater->transform()->SetPosition({0, -40, 300});
        // The floor starts hidden, so when the Water row finds it active, something during the
        // start must have shown it.
        oceanFloor->SetActive(false);
        auto* flow = GameObject::Create("GameManager");
        // The object stays inactive while the fields are filled in, so the GameManager starts its
        // work at SetActive(true) with its references already in place.
        flow->SetActive(false);
        auto* gm = flow->AddComponent<GameManager>();
        gm->testing = true;
        gm->currentLevelData = currentLevel;
        gm->bg = bg->transform();
        gm->bgPosWaterLevel = bgWater->transform();
        gm->waterLandLevel = waterLand;
        gm->waterWaterLevel = waterWater;
        gm->oceanFloor = oceanFloor;
        flow->SetActive(true);
        Step(2);
        EXPECT_EQ(waterLand->activeSelf(), c.landWater);
        EXPECT_EQ(waterWater->activeSelf(), c.trackWater);
        EXPECT_EQ(oceanFloor->activeSelf(), c.floor);
        // On Water the background takes the marker's position; on Land and Sky it stays at the
        // origin.
        EXPECT_EQ(bg->transform()->position(), c.env == Env::Water ? Vector3(0, -40, 300) : Vector3(0));
        // This holds in every row, including those where waterWater itself is hidden.
        EXPECT_EQ(m->waterMaterial(), waterWater->GetComponent<MeshRenderer>()->material());
        // The step lets the destruction take effect before the next row replaces the world.
        Object::Destroy(flow);
        Step(1);
    }
}

// Starts from a Land track that already has a road, so the checks show the road being taken away
// and not merely never built.
TEST_F(EnvironmentFixture, GroundTextureOneTurnsALandTrackIntoWaterWithBorders) {
    InstallLevels({Env::Land});
    World& w = World::Get();
    Scene* previous = w.creationScene();
    // The buoy and the border are prototypes, so they are created in the template scene. The
    // previous creation scene must be restored afterwards, or the manager and the block would be
    // created among the templates too.
    w.SetCreationScene(w.templateScene());
    GameObject* buoy = GameObject::Create("Buoy");
    auto* border = GameObject::Create("Borders")->AddComponent<ObjectPlacer>();
    border->objects = {buoy};
    border->spawnCount = 12;
    border->offset = Vector2(9, 0);
    w.SetCreationScene(previous);

    EnvironmentManager::SetChangeGroundTexture(true);
    EnvironmentManager::SetGroundTexture(1);
    EnvironmentManager* m = Manager(0);
    m->waterPathBorders.push_back(border);
    LevelBlock* block = RoadBlock(themes[0]->groundMaterial);
    Step(2);
    // The road is undone in parts: mesh and generator are gone, while the renderer component stays
    // on the path, disabled, and PathMeshRenderer() answers null.
    EXPECT_FALSE(block->_pathMesh);
    EXPECT_EQ(block->PathMeshRenderer(), nullptr);
    EXPECT_FALSE(block->Path()->GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(block->Path()->GetComponent<SplineMeshGenerator>(), nullptr);
    // A hard assertion, because the next line reads element 0.
    ASSERT_EQ(block->pathBorders.size(), 1u);
    ObjectPlacer* placed = block->pathBorders[0].get();
    // The block gets its own border, which follows the block's spline, hangs under the block and
    // places the 12 objects asked for by the prototype's spawnCount.
    EXPECT_EQ(placed->spline(), block->Path());
    EXPECT_EQ(placed->transform()->parent(), block->transform());
    EXPECT_EQ(placed->placed().size(), 12u);
    EXPECT_FALSE(waterLand->activeSelf());
    EXPECT_TRUE(waterWater->activeSelf());
}

// The reverse case: CreatePathMesh is never called here, so the road found after the steps was
// laid because of the debug switches.
TEST_F(EnvironmentFixture, GroundTextureZeroPutsARoadWithTheGroundMaterialOnAWaterTrack) {
    InstallLevels({Env::Water});
    EnvironmentManager::SetChangeGroundTexture(true);
    EnvironmentManager::SetGroundTexture(0);
    EnvironmentManager::SetChangeGroundColor(true);
    // The colour is stored as hex digits for red, green and blue: "00FF00" is read back below as
    // (0, 1, 0) with alpha 1.
    SaveData::SetString("GroundColor", "00FF00");
    Manager(0);
    auto* g = GameObject::Create("Block");
    auto* spline = g->AddComponent<SplineComputer>();
    spline->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 120}});
    auto* block = g->AddComponent<LevelBlock>();
    block->blockPath = spline;
    Step(2);
    ASSERT_TRUE(block->_pathMesh);
    Renderer* road = block->PathMeshRenderer();
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->enabled());
    // Its own copy of the ground material, recoloured; the shared ground stays as authored.
    EXPECT_EQ(road->material()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(defaultGround->color(), Color(0.4f, 0.4f, 0.4f, 1));
    EXPECT_TRUE(waterLand->activeSelf());
    EXPECT_FALSE(waterWater->activeSelf());
}

// Both colour switches are on in both environments, so any difference between the passes comes
// from the environment alone.
TEST_F(EnvironmentFixture, GroundColourRecoloursOnlyLandRoadsAndSandColourOnlyTheSand) {
    for (Env env : {Env::Land, Env::Sky}) {
        SCOPED_TRACE(ToName(env));
        TearDown();
        SetUp();
        InstallLevels({env});
        EnvironmentManager::SetChangeGroundColor(true);
        EnvironmentManager::SetGroundColor(Color(1, 0, 1, 1));
        EnvironmentManager::SetChangeSandColor(true);
        EnvironmentManager::SetSandColor(Color(1, 1, 0, 1));
        Manager(0);
        LevelBlock* block = RoadBlock(themes[0]->groundMaterial);
        Step(1);
        Color road = block->PathMeshRenderer()->material()->color();
        // Compares two truths: on Land the road must have the new colour, and on Sky it must not.
        EXPECT_EQ(road == Color(1, 0, 1, 1), env == Env::Land);
        // The theme's material is shared, so recolouring must leave it alone; the same goes for
        // the sand material below.
        EXPECT_NE(themes[0]->groundMaterial->color(), Color(1, 0, 1, 1));
        EXPECT_EQ(sand->GetComponent<MeshRenderer>()->material()->color(), Color(1, 1, 0, 1));
        EXPECT_NE(sandMaterial->color(), Color(1, 1, 0, 1));
    }
}
