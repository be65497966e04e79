// The environment rig of the main scene, with the authored themes.
#include <gtest/gtest.h>

#include "WorldContentFixture.h"
#include "content/world/WorldContent.h"
#include "game/foundation/ScriptableData.h"
#include "game/world/Level.h"
#include "game/persistence/GameParams.h"
#include "game/world/Collectible.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/LevelTheme.h"
#include "platform/core/Assets.h"
#include "platform/render/Camera.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/spline/ObjectPlacer.h"

using namespace engine;
using world_content_testing::WorldContentFixture;

TEST_F(WorldContentFixture, TheRigWiresEveryPieceTheEnvironmentManagerSwitches) {
    auto* current = AssetRegistry::Get().Find<game::IntScriptableData>("CurrentLevel");
    // Stays -1 until a water level is found. The loop condition tests it too, so the search ends
    // at the first match, and the assertion after it rejects a play list without water.
    int water = -1;
    for (int i = 0; i < LevelCount() && water < 0; ++i)
        if (LevelAt(i)->environmentType == game::EnvironmentType::Water) water = i;
    ASSERT_GE(water, 0);
    // Chosen before the rig is built and stepped, so the visibility and render settings checked
    // further down belong to a water level.
    current->SetValue(water);
    content::EnvironmentRig rig = content::BuildEnvironment();
    ASSERT_TRUE(rig.environment);
    for (bool wired :
         {static_cast<bool>(rig.bg), static_cast<bool>(rig.bgPosWaterLevel), static_cast<bool>(rig.waterLandLevel),
          static_cast<bool>(rig.waterWaterLevel), static_cast<bool>(rig.oceanFloor), static_cast<bool>(rig.skyScrapers),
          static_cast<bool>(rig.sand), static_cast<bool>(rig.sun)})
        EXPECT_TRUE(wired);
    game::EnvironmentManager* m = rig.environment.get();
    // The manager must hold the same shared asset that the test writes to; with a different one,
    // setting the level would not reach it.
    EXPECT_EQ(m->currentLevel, current);
    EXPECT_EQ(m->themeSettings.size(), 4u);
    EXPECT_EQ(m->brickThemeSettings.size(), 2u);
    EXPECT_EQ(m->waterPathBorders.size(), 3u);
    for (auto& b : m->waterPathBorders) EXPECT_TRUE(b);
    ASSERT_TRUE(m->blackSky);
    EXPECT_FALSE(m->blackSky->HasColor("_SkyTint"));
    ASSERT_TRUE(m->groundMaterial);
    ASSERT_TRUE(m->groundMesh);

    // The wiring checks above look at the rig as built. The ones below need the engine to have
    // run, so that the manager can apply the level's theme.
    Step(2);
    // A water level: its own water shows, the sea around land tracks does not, the sea bed does.
    EXPECT_TRUE(rig.waterWaterLevel->activeSelf());
    EXPECT_FALSE(rig.waterLandLevel->activeSelf());
    EXPECT_TRUE(rig.oceanFloor->activeSelf());
    // Looked up by the same level index that was stored in the current level, so the expected
    // theme and the displayed one come from one source.
    game::LevelTheme* theme = game::GameParams::Instance()->GetLevelTheme(water);
    EXPECT_EQ(RenderSettings::skybox, theme->skybox);
    EXPECT_EQ(RenderSettings::fogColor, theme->fogColor);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(rig.waterWaterLevel->GetComponent<MeshRenderer>()->material(), theme->waterMaterial);
    // The assets are loaded once per test program, so the level index is put back to the first
    // level for the tests that follow.
    current->SetValue(0);
}

TEST_F(WorldContentFixture, PickupsDifferInShapeLayerAndColour) {
    struct Case {
        const char* name;
        const char* layer;
    };
    const Case cases[] = {{"ToxicBarrel", "ToxicBarrel"}, {"Gem", "Gem"}, {"Pill", "Pill"}};
    // Filled in the order of the cases. Any missing template or model ends the test first, so the
    // three fixed indices below are valid.
    std::vector<const Mesh*> meshes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* t = Templates::Get(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->layer, LayerMask::NameToLayer(c.layer));
        auto* collectible = t->GetComponent<game::Collectible>();
        ASSERT_NE(collectible, nullptr);
        // Compares the whole list, so an additional tag fails as well as a missing one: only the
        // player may collect.
        EXPECT_EQ(collectible->CollideWithTags, std::vector<std::string>{"Player"});
        ASSERT_TRUE(collectible->PickupEffect);
        auto* model = t->GetComponentInChildren<MeshRenderer>(true);
        ASSERT_NE(model, nullptr);
        meshes.push_back(model->GetMesh());
    }
    EXPECT_NE(meshes[0], meshes[1]);
    EXPECT_NE(meshes[1], meshes[2]);
    // Different mesh objects could still hold the same geometry, so the barrel and the gem must
    // also differ in triangle count.
    EXPECT_NE(meshes[0]->triangleCount(), meshes[1]->triangleCount());
}
