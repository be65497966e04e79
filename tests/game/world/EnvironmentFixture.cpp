/*
 * Makes a themed environment in memory, so that an environment manager can be tested against known
 * colours. SetUp registers the themes and the current-level value, InstallLevels puts those themes
 * and a level list into the configuration, and Manager sets the level number and wires new scenery
 * to a new manager. The later steps read `themes` and `currentLevel`, so SetUp has to run before
 * either of them.
 */
#include "EnvironmentFixture.h"

#include "game/persistence/GameParams.h"
#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"

using namespace engine;
using namespace game;

namespace world_testing {

std::shared_ptr<Material> Colored(const char* name, const Color& c) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->SetColorMain(c);
    return m;
}

void EnvironmentFixture::SetUp() {
    WorldFixture::SetUp();
    auto& reg = AssetRegistry::Get();
    // A test may call SetUp again on the same fixture; without the clear, indices 0 to 3 would
    // still point at the themes of the earlier round.
    themes.clear();
    const char* names[] = {"Blue", "Green", "Purple", "Orange"};
    for (int i = 0; i < 4; ++i) {
        auto t = std::make_unique<game::LevelTheme>();
        std::string n = names[i];
        // Red tells the themes apart and green and blue tell the parts apart: for i = 2, f is 0.5,
        // so the ground is (0.5, 0.5, 0.5) and the sea (0.5, 0.8, 0.8).
        float f = static_cast<float>(i) / 4.f;
        t->groundMaterial = Colored((n + "Ground").c_str(), {f, 0.5f, 0.5f});
        t->skylineMaterial = Colored((n + "Skyline").c_str(), {f, 0.6f, 0.6f});
        t->cityMaterial = Colored((n + "City").c_str(), {f, 0.7f, 0.7f});
        t->backgroundWaterMaterial = Colored((n + "Sea").c_str(), {f, 0.8f, 0.8f});
        t->waterMaterial = Colored((n + "Water").c_str(), {f, 0.9f, 0.9f});
        t->skybox = Colored((n + "Sky").c_str(), {f, 1.f, 1.f});
        t->skybox->SetColor("_SkyTint", {f, 1.f, 1.f});
        t->fogColor = {f, 0.25f, 0.75f, 1.f};
        // The registry takes ownership and the fixture keeps a plain pointer, under a name that no
        // earlier round has used.
        themes.push_back(static_cast<game::LevelTheme*>(reg.Add(UniqueName(n + "Theme"), std::move(t))));
    }
    blackSky = Colored("BlackSky", Color::Black());
    defaultGround = Colored("DefaultGround", {0.4f, 0.4f, 0.4f});
    sandMaterial = Colored("Sand", {0.95f, 0.85f, 0.6f});
    auto value = std::make_unique<IntScriptableData>();
    value->m_editorValue = 0;
    currentLevel = static_cast<IntScriptableData*>(reg.Add(UniqueName("Level"), std::move(value)));
    currentLevel->Enable();
}

void EnvironmentFixture::InstallLevels(const std::vector<EnvironmentType>& environments, int levelsPerTheme) {
    auto& reg = AssetRegistry::Get();
    auto params = std::make_unique<GameParams>();
    for (EnvironmentType e : environments) {
        auto level = std::make_unique<Level>();
        level->environmentType = e;
        level->levelTemplate = "TestLevel";
        params->levels.push_back(static_cast<Level*>(reg.Add(UniqueName("Level"), std::move(level))));
    }
    params->levelThemes = themes;
    params->levelsPerTheme = levelsPerTheme;
    // Unlike the themes and levels, this goes in under a fixed name, so every call uses the same
    // entry.
    reg.Add("Config/GameParams", std::move(params));
}

EnvironmentManager* EnvironmentFixture::Manager(int levelIndex) {
    // Set before the manager exists, so its first frame already sees the wanted level.
    currentLevel->SetValue(levelIndex);
    auto piece = [](const char* name) {
        auto* g = GameObject::Create(name);
        g->AddComponent<MeshRenderer>()->mesh = Mesh::Plane();
        return g;
    };
    waterLand = piece("WaterLandLevel");
    waterWater = piece("WaterWaterLevel");
    waterWater->GetComponent<MeshRenderer>()->SetMaterial(Colored("TrackWater", {0.1f, 0.5f, 0.9f}));
    oceanFloor = piece("OceanFloor");
    skyScrapers = piece("SkyScrapers");
    sand = piece("Sand");
    sand->GetComponent<MeshRenderer>()->SetMaterial(sandMaterial);
    auto* m = GameObject::Create("EnvironmentManager")->AddComponent<EnvironmentManager>();
    m->currentLevel = currentLevel;
    m->waterLandLevel = waterLand;
    m->waterWaterLevel = waterWater;
    m->oceanFloor = oceanFloor;
    m->skyScrapers = skyScrapers;
    m->sand = sand->GetComponent<MeshRenderer>();
    m->blackSky = blackSky;
    m->groundMaterial = defaultGround;
    // The settings list the themes in reverse, entry i taking theme 3 - i, so a lookup through the
    // settings differs from one by theme index: entry 0 holds the ground and sky of Orange.
    for (int i = 0; i < 4; ++i)
        m->themeSettings.push_back({static_cast<EnvironmentManager::LevelTheme>(i),
                                    themes[static_cast<size_t>(3 - i)]->groundMaterial,
                                    themes[static_cast<size_t>(3 - i)]->skybox});
    return m;
}

}  // namespace world_testing
