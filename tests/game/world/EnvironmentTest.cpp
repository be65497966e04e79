// Environment themes: which theme a level gets, the debug switches that hide the sky and
// recolour the buildings (the level's own scenery and track blocks: tests/game/level).
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "game/persistence/SaveData.h"
#include "game/world/ApplyBrickTheme.h"
#include "game/world/ApplyLevelTheme.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/spline/ObjectPlacer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMeshGenerator.h"
#include "support/ExpectLogged.h"

using namespace engine;
using namespace game;
using world_testing::Colored;
using world_testing::EnvironmentFixture;

namespace {
using Env = EnvironmentType;

// A renderer themed as city blocks.
MeshRenderer* CityBlock() {
    auto* g = GameObject::Create("CityBlock");
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box();
    // The theme component goes on the renderer's own object, after the renderer is there; the city
    // material is expected on it after one frame.
    ApplyLevelTheme::CreateApplyComponent(ApplyLevelTheme::LevelElement::City, g);
    return r;
}
}  // namespace

// The expected theme is the level divided by 5, modulo the 4 themes: level 19 gives 3, level 20
// gives 4 and wraps to 0, and level 25 gives 5 and wraps to 1. The cases sit on both sides of each
// kind of boundary.
TEST_F(EnvironmentFixture, TheLevelNumberPicksTheThemeFiveLevelsAtATimeAndWraps) {
    InstallLevels(std::vector<Env>(7, Env::Land));
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {19, 3}, {20, 0}, {24, 0}, {25, 1}};
    for (auto [level, theme] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Each case gets a fresh world. This TearDown closes the round that the test framework or
        // the previous case opened, and the last SetUp is closed by the framework's own TearDown.
        TearDown();
        SetUp();
        InstallLevels(std::vector<Env>(7, Env::Land));
        // The level numbers run up to 25 while the list holds seven levels, so the theme has to
        // follow from the number itself and not from a place in the list.
        EnvironmentManager* m = Manager(level);
        MeshRenderer* city = CityBlock();
        Step(1);
        // `themes` is refilled by the SetUp above, so these pointers belong to the current case;
        // they must not be fetched before it.
        EXPECT_EQ(m->CurrentTheme(), themes[static_cast<size_t>(theme)]);
        EXPECT_EQ(RenderSettings::skybox, themes[static_cast<size_t>(theme)]->skybox);
        EXPECT_EQ(RenderSettings::fogColor, themes[static_cast<size_t>(theme)]->fogColor);
        EXPECT_EQ(city->material(), themes[static_cast<size_t>(theme)]->cityMaterial);
    }
}

// Two separate debug settings are at work: the index picks the current theme, and the named theme
// picks the ground through the manager's settings list.
TEST_F(EnvironmentFixture, TheDebugThemeIndexOverridesTheLevelsTheme) {
    InstallLevels({Env::Land});
    EnvironmentManager::SetApplyLevelTheme(true);
    // The index goes straight into the theme list, so 2 means Purple, where level 0 on its own
    // would give theme 0.
    EnvironmentManager::SetAppliedThemeIndex(2);
    EnvironmentManager::SetAppliedTheme(EnvironmentManager::LevelTheme::Green);
    EnvironmentManager* m = Manager(0);
    Step(1);
    EXPECT_EQ(m->CurrentTheme(), themes[2]);
    // The sky follows the index as well, not the named theme.
    EXPECT_EQ(RenderSettings::skybox, themes[2]->skybox);
    // The ground of a rebuilt track comes from the debug theme's settings (Green: entry 1).
    EXPECT_EQ(m->GroundMaterial(), themes[2]->groundMaterial);
    // No frame is stepped after this, so GroundMaterial has to look at the switch on each call and
    // not keep an answer from the start.
    EnvironmentManager::SetApplyLevelTheme(false);
    EXPECT_EQ(m->GroundMaterial(), defaultGround);
}

// The switches are set before the first frame, and the check comes after it, so the manager's own
// start must not bring the pieces back.
TEST_F(EnvironmentFixture, HiddenWaterAndSkyscrapersStayHidden) {
    InstallLevels({Env::Land, Env::Water});
    EnvironmentManager::SetShowWater(false);
    EnvironmentManager::SetShowSkyScrapers(false);
    EnvironmentManager::SetShowSand(false);
    // Index 1 is the Water entry of the list, the kind of level where hiding the water matters.
    Manager(1);
    Step(1);
    EXPECT_FALSE(waterLand->activeSelf());
    EXPECT_FALSE(waterWater->activeSelf());
    EXPECT_FALSE(skyScrapers->activeSelf());
    EXPECT_FALSE(sand->activeSelf());
    // The ocean floor is the counterpart: it stays visible although water, sand and skyscrapers
    // are off, so hiding is per piece and not for the whole scenery.
    EXPECT_TRUE(oceanFloor->activeSelf());
}

TEST_F(EnvironmentFixture, AHiddenSkyIsOnePlainColourWithFlatWhiteLightAndNoFog) {
    InstallLevels({Env::Land});
    // Fog and ambient mode start at values other than the expected ones; otherwise the checks
    // below could pass without the manager doing anything.
    RenderSettings::fog = true;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    EnvironmentManager::SetShowSky(false);
    // Six digits carry no alpha, and the colour is still expected to be opaque: FF0000 reads as
    // (1, 0, 0, 1).
    SaveData::SetString("EmptyEnvironmentColor", "FF0000");
    EnvironmentManager* m = Manager(0);
    Step(1);
    // An ASSERT, because the checks on `blackSky` that follow mean little if another material is
    // the sky.
    ASSERT_EQ(RenderSettings::skybox, blackSky);
    EXPECT_EQ(blackSky->color(), Color(1, 0, 0, 1));
    EXPECT_FALSE(blackSky->HasColor("_SkyTint"));  // a plain sky: the background in one colour
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
    EXPECT_EQ(RenderSettings::ambientSkyColor, Color::White());
    EXPECT_EQ(RenderSettings::ambientEquatorColor, Color::White());
    EXPECT_EQ(RenderSettings::ambientGroundColor, Color::White());
    EXPECT_EQ(RenderSettings::subtractiveShadowColor, Color::Black());
    EXPECT_FALSE(RenderSettings::fog);
    // The shared empty-sky material goes back to black with the manager.
    Object::Destroy(m->gameObject());
    // The colour is checked one frame after Destroy, which leaves time for the destruction to be
    // carried out. The fixture holds its own reference to the material, so it can still be read
    // once the manager is gone.
    Step(1);
    EXPECT_EQ(blackSky->color(), Color::Black());
}

// Each row stores one text, or removes the key, and reads it through the getter for that key. The
// fallback depends on the key, and a missing sky colour differs from an unreadable one: absent
// gives the green 0x88 / 255, about 0.533, while "red" gives black.
TEST_F(EnvironmentFixture, StoredColourTextsThatDoNotParseReadAsWhiteGroundAndSandButBlackSky) {
    struct Case {
        const char* key;
        const char* stored;  // nullptr: absent
        Color expected;
    };
    const Color green(0, 1, 0, 1);
    const Case cases[] = {
        {"GroundColor", nullptr, Color::White()},
        {"GroundColor", "00FF00", green},
        {"GroundColor", "00ff00", green},
        {"GroundColor", "GG0000", Color::White()},
        {"GroundColor", "#00FF00", Color::White()},  // stored without '#': one more is read as junk
        {"GroundColor", "0F0", Color::White()},
        {"SandColor", "00FF0080", Color(0, 1, 0, 128 / 255.f)},
        {"SandColor", "sand", Color::White()},
        {"EmptyEnvironmentColor", nullptr, Color(0, 0x88 / 255.f, 0, 1)},
        {"EmptyEnvironmentColor", "red", Color::Black()},
        {"EmptyEnvironmentColor", "", Color::Black()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.stored ? c.stored : "(absent)"));
        // A null `stored` means that the key must be absent, which is not the same case as a text
        // that fails to parse.
        if (c.stored)
            SaveData::SetString(c.key, c.stored);
        else
            SaveData::DeleteKey(c.key);
        std::string key = c.key;
        // Any key other than the first two falls through to the empty-sky getter, so a row with a
        // new key also needs a branch here.
        Color read = key == "GroundColor" ? EnvironmentManager::GroundColor()
                     : key == "SandColor" ? EnvironmentManager::SandColor()
                                          : EnvironmentManager::EmptyEnvironmentColor();
        // Channels are compared with a tolerance because they come from bytes divided by 255: the
        // alpha 80 is 128 / 255, about 0.502, and not exactly a half.
        EXPECT_NEAR(read.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(read.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(read.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(read.a, c.expected.a, 1e-6f);
    }
    // Written back as hexadecimal without '#': RGB for the ground, RGBA for the sand.
    EnvironmentManager::SetGroundColor(Color(1, 0.5f, 0, 0.5f));
    // Half intensity is 127.5 of 255 and rounds up to 128, hexadecimal 80. The alpha of 0.5 is
    // dropped here.
    EXPECT_EQ(SaveData::GetString("GroundColor"), "FF8000");
    EnvironmentManager::SetSandColor(Color(1, 0.5f, 0, 0.5f));
    // The same colour keeps its alpha for the sand, so a second 80 follows the blue.
    EXPECT_EQ(SaveData::GetString("SandColor"), "FF800080");
}

// The first half calls the getters directly and catches the error; the second half lets a
// component run into it during a frame, where the engine logs it instead.
TEST_F(EnvironmentFixture, AStoredThemeOutsideItsEnumerationIsAnInvalidTheme) {
    testing_support::ExpectLogged expected(testing_support::ExpectLogged::kErrorsAndExceptions, "Invalid theme");
    // -1 and 4 lie just outside the valid values 0 to 3, and 99 is far off.
    for (int bad : {-1, 4, 99}) {
        // The number is written straight to the save data because the setter takes the
        // enumeration, not a plain number.
        SaveData::SetInt("AppliedTheme", bad);
        try {
            EnvironmentManager::AppliedTheme();
            ADD_FAILURE() << "AppliedTheme " << bad << " was accepted";
        } catch (const InvalidThemeError& e) {
            EXPECT_STREQ(e.what(), "Invalid theme");
        }
    }
    // There are two brick themes, 0 and 1, so 2 is the first bad value above them.
    for (int bad : {-1, 2}) {
        SaveData::SetInt("AppliedBrickTheme", bad);
        EXPECT_THROW(EnvironmentManager::AppliedBrickTheme(), InvalidThemeError) << bad;
    }
    // The highest valid value of each enumeration still has to be accepted, which guards the upper
    // bound against being one too strict.
    SaveData::SetInt("AppliedTheme", 3);
    EXPECT_EQ(EnvironmentManager::AppliedTheme(), EnvironmentManager::LevelTheme::Orange);
    SaveData::SetInt("AppliedBrickTheme", 1);
    EXPECT_EQ(EnvironmentManager::AppliedBrickTheme(), EnvironmentManager::BrickTheme::BlueWhite);

    // A building asking for a bad brick theme logs the failure and keeps its materials.
    InstallLevels({Env::Land});
    EnvironmentManager* m = Manager(0);
    m->brickThemeSettings.push_back(
        {EnvironmentManager::BrickTheme::YellowOrange, Colored("Y", {1, 1, 0}), Colored("O", {1, 0.5f, 0})});
    EnvironmentManager::SetApplyBrickTheme(true);
    // Written after the switch is on, so the wall asks for a brick theme in its first frame and
    // meets the bad number there.
    SaveData::SetInt("AppliedBrickTheme", 7);
    auto* wall = GameObject::Create("Wall");
    auto* r = wall->AddComponent<MeshRenderer>();
    auto authored = Colored("Authored", Color::White());
    r->SetMaterial(authored);
    wall->AddComponent<ApplyBrickTheme>()->color1Renderers.push_back(r);
    Step(1);
    // The errors caught above went to the test and not to the log, so the wall's failure is the
    // one that counts.
    EXPECT_EQ(expected.count(), 1);
    EXPECT_EQ(r->material(), authored);
}

TEST_F(EnvironmentFixture, BrickThemesRecolourBuildingsOnlyWhenSwitchedOn) {
    InstallLevels({Env::Land});
    EnvironmentManager* m = Manager(0);
    auto blue = Colored("Blue", {0.2f, 0.4f, 1}), white = Colored("White", Color::White());
    m->brickThemeSettings.push_back(
        {EnvironmentManager::BrickTheme::YellowOrange, Colored("Y", {1, 1, 0}), Colored("O", {1, 0.5f, 0})});
    m->brickThemeSettings.push_back({EnvironmentManager::BrickTheme::BlueWhite, blue, white});
    auto authored = Colored("Authored", {0.5f, 0.5f, 0.5f});
    // Builds a house whose wall takes the first colour and whose roof, a child object, takes the
    // second. Both start with the same authored material, so a later difference can only come from
    // the brick theme.
    auto make = [&] {
        auto* g = GameObject::Create("House");
        auto* a = g->AddComponent<MeshRenderer>();
        auto* b = GameObject::Create("Roof", g->transform())->AddComponent<MeshRenderer>();
        a->SetMaterial(authored);
        b->SetMaterial(authored);
        auto* apply = g->AddComponent<ApplyBrickTheme>();
        apply->color1Renderers.push_back(a);
        apply->color2Renderers.push_back(b);
        return std::pair{a, b};
    };
    auto [wallOff, roofOff] = make();
    // The first house has its frame while the switch is off, before the settings change below.
    Step(1);
    EXPECT_EQ(wallOff->material(), authored);
    EXPECT_EQ(roofOff->material(), authored);
    EnvironmentManager::SetApplyBrickTheme(true);
    EnvironmentManager::SetAppliedBrickTheme(EnvironmentManager::BrickTheme::BlueWhite);
    // A second house is made after switching on, so its component starts with the new settings;
    // the first one is not looked at again.
    auto [wall, roof] = make();
    Step(1);
    // BlueWhite is the second settings entry, so matching its materials also shows that the entry
    // is found for the chosen theme and not just taken from the front.
    EXPECT_EQ(wall->material(), blue);
    EXPECT_EQ(roof->material(), white);
}
