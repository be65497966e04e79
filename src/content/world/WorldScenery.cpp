/*
 * Provides the scenery templates and builds the environment rig: sun, fog, ambient light, skyline,
 * water, sea bed and sand. Themed parts carry an ApplyLevelTheme component that knows their
 * element and renderers. BuildEnvironment reads its look and settings from the asset registry,
 * hands the finished objects to an EnvironmentManager and returns them in the rig. It resolves
 * water borders by template name, so the assets must be loaded and the border templates registered
 * before it runs.
 */
#include "content/world/WorldScenery.h"

#include "content/Layers.h"
#include "content/world/WorldContent.h"
#include "content/world/WorldContentAssets.h"
#include "content/world/WorldMeshes.h"
#include "content/world/WorldParts.h"
#include "game/foundation/ScriptableData.h"
#include "game/world/ApplyLevelTheme.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/WorldAssets.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/destruction/DebrisBudget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/spline/ObjectPlacer.h"
#include "platform/spline/SeededRandom.h"

namespace content {

using engine::GameObject;
using engine::Vector3;
using game::ApplyLevelTheme;
using Element = game::ApplyLevelTheme::LevelElement;

namespace {

// A tower of the city beside the track: its walls take the theme's city material.
GameObject* CityBlock(int kind) {
    // The modulo keeps a kind past the table's end inside it: kind 5 gives the same block as kind
    // 1.
    static const Vector3 sizes[kCityBlockKinds] = {{12, 26, 12}, {16, 14, 12}, {9, 40, 9}, {14, 20, 18}};
    const Vector3 s = sizes[kind % kCityBlockKinds];
    auto* root = GameObject::Create("CityBlock");
    // The box is centred on its position, so half the height puts its foot at y 0. The roof slab,
    // 0.8 thick and raised by 0.4, rests on the walls and overhangs them by 0.3 on each side.
    auto* walls =
        parts::Model("Walls", root->transform(), engine::Mesh::Box(), parts::Mat("CityDefault"), {0, s.y * 0.5f, 0}, s);
    walls->castShadows = true;
    parts::Model("Roof", root->transform(), engine::Mesh::Box(), parts::Mat("DecorRoof"), {0, s.y + 0.4f, 0},
                 {s.x + 0.6f, 0.8f, s.z + 0.6f});
    // The mast is 8 high and centred 4.8 above the walls, so it starts at the roof's top: on this
    // 40 high tower it runs from 40.8 to 48.8.
    if (kind == 2)  // a slim tower with an antenna
        parts::Model("Mast", root->transform(), engine::Mesh::Cylinder(0.3f, 8.f, 8), parts::Mat("TrimWhite"),
                     {0, s.y + 4.8f, 0});
    auto* apply = root->AddComponent<ApplyLevelTheme>();
    apply->element = Element::City;
    // Only the walls are handed to the theme; the roof and mast keep their own materials.
    apply->renderers.push_back(walls);
    return root;
}

// Wraps one mesh in a root object. The scale goes on the model child, which leaves the root's own
// scale free for whoever places the template.
GameObject* Single(const char* name, std::shared_ptr<engine::Mesh> mesh, const char* material, const Vector3& scale,
                   bool shadows) {
    auto* root = GameObject::Create(name);
    auto* r = parts::Model("Model", root->transform(), std::move(mesh), parts::Mat(material), Vector3(0), scale);
    r->castShadows = shadows;
    return root;
}

GameObject* Islet() {
    auto* root = GameObject::Create("Islet");
    // The sand spans y -1.6 to 0.4 and the grass 0.3 to 0.6, so the discs overlap slightly and
    // leave no gap. The trees stand at 0.5, a little inside the grass.
    parts::Model("Sand", root->transform(), engine::Mesh::Cylinder(6.f, 2.f, 18), parts::Mat("IslandSand"),
                 {0, -0.6f, 0});
    parts::Model("Grass", root->transform(), engine::Mesh::Cylinder(4.6f, 0.3f, 18), parts::Mat("IslandGrass"),
                 {0, 0.45f, 0});
    auto tree = meshes::Tree({0.3f, 0.75f, 0.3f}, {0.55f, 0.38f, 0.22f});
    parts::Model("Tree", root->transform(), tree, parts::Mat("VertexColor"), {1.2f, 0.5f, 0.5f}, Vector3(1.3f))
        ->castShadows = true;
    parts::Model("Tree2", root->transform(), tree, parts::Mat("VertexColor"), {-1.8f, 0.5f, -1.f}, Vector3(0.9f))
        ->castShadows = true;
    return root;
}

// A placer of one scenery template along a track, for the water borders.
GameObject* Border(const char* name, const char* item, float offset, float spacing, float jitter) {
    auto* root = GameObject::Create(name);
    auto* placer = root->AddComponent<engine::ObjectPlacer>();
    placer->objects = {engine::Templates::Get(item)};
    placer->mode = engine::ObjectPlacer::Mode::Spacing;
    placer->spacing = spacing;
    placer->offset = {offset, 0};
    // The jitter moves items along and across the track but not in height.
    placer->minRandomOffset = {-jitter, 0, -jitter};
    placer->maxRandomOffset = {jitter, 0, jitter};
    placer->randomRotation = {0, 180, 0};
    placer->minScale = Vector3(0.8f);
    placer->maxScale = Vector3(1.3f);
    // The seed comes from the offset, so the borders get different but repeatable layouts: -105
    // for the left buoys, 105 for the right and 150 for the rocks.
    placer->randomSeed = static_cast<int>(offset * 10);
    return root;
}

}  // namespace

void RegisterSceneryTemplates() {
    // The index is captured by value because the builder may run after the loop variable is gone.
    // The names end in 0 to 3.
    for (int i = 0; i < kCityBlockKinds; ++i)
        engine::Templates::Register(kCityBlockPrefix + std::to_string(i), [i] { return CityBlock(i); });
    engine::Templates::Register(kTree, [] {
        return Single("Tree", meshes::Tree({0.35f, 0.8f, 0.35f}, {0.55f, 0.38f, 0.22f}), "VertexColor", Vector3(1.4f),
                      true);
    });
    engine::Templates::Register(kRock, [] { return Single("Rock", meshes::Rock(7), "Rock", Vector3(2.2f), false); });
    engine::Templates::Register(kIslet, Islet);
    engine::Templates::Register(kCloud,
                                [] { return Single("Cloud", meshes::Cloud(3), "Cloud", Vector3(1.4f), false); });
    engine::Templates::Register(kBuoy, [] {
        return Single("Buoy", meshes::Buoy({0.95f, 0.3f, 0.25f}, {1, 1, 1}), "VertexColor", Vector3(1.6f), false);
    });
    // The borders fetch the buoy and rock templates by name, which are registered above. The sign
    // of the offset picks the side, so the buoys line both sides and the rocks only one.
    engine::Templates::Register(kBuoysLeft, [] { return Border(kBuoysLeft, kBuoy, -10.5f, 10.f, 0.3f); });
    engine::Templates::Register(kBuoysRight, [] { return Border(kBuoysRight, kBuoy, 10.5f, 10.f, 0.3f); });
    engine::Templates::Register(kBorderRocks, [] { return Border(kBorderRocks, kRock, 15.f, 14.f, 2.f); });
}

// ---- the environment rig ----

namespace {

// Falls back to a default-constructed look when the asset is missing. The fallback is static so
// that the returned reference stays valid.
const SceneryLook& Look() {
    static SceneryLook defaults;
    auto* look = engine::AssetRegistry::Get().TryFind<SceneryLook>("SceneryLook");
    return look ? *look : defaults;
}

// Scales a unit plane to the wanted size. The element matters only when themed is true; the sea
// bed and the sand pass false and keep their material.
GameObject* Plane(const char* name, engine::Transform* parent, const char* material, const Vector3& position,
                  const Vector3& size, Element element, bool themed) {
    auto* r = parts::Model(name, parent, engine::Mesh::Plane({1, 1}, 8), parts::Mat(material), position, size);
    if (themed) ApplyLevelTheme::CreateApplyComponent(element, r->gameObject());
    return r->gameObject();
}

// Also moves the object to the ground layer. Callers pass a unit box centred at -0.5, which puts
// its top face level with the plane and lets the object's scale stretch it.
void Collider(GameObject* g, const Vector3& size, const Vector3& center) {
    g->layer = layers::kGround;
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
}

GameObject* Skyline(engine::Transform* parent) {
    auto* root = GameObject::Create("SkyScrapers", parent);
    // The fixed seed gives the same skyline on each run. Both rings draw from one sequence, so
    // adding, removing or reordering a draw changes the towers that follow.
    engine::SeededRandom rng(42);
    auto box = engine::Mesh::Box();
    auto material = parts::Mat("SkylineDefault");
    std::vector<engine::Ref<engine::Renderer>> towers;
    // Two uneven rings of towers far around the city, fading into the fog.
    for (int ring = 0; ring < 2; ++ring) {
        const int n = ring == 0 ? 46 : 34;
        const float radius = ring == 0 ? 620.f : 760.f;
        for (int i = 0; i < n; ++i) {
            // Each tower may leave its slot by 0.3 of the slot's width. In the inner ring a slot
            // is about 7.8 degrees and the shift at most 2.3, so neighbours never swap places.
            float a = 6.2831853f * (i + rng.Range(-0.3f, 0.3f)) / n;
            Vector3 at(std::cos(a) * radius, 0, 400.f + std::sin(a) * radius);
            float h = rng.Range(50.f, ring == 0 ? 150.f : 210.f), w = rng.Range(24.f, 48.f);
            // The extra -2 sinks the foot below the root's level: a tower 100 high spans y -2 to
            // 98.
            auto* r =
                parts::Model("Tower", root->transform(), box, material, at + Vector3(0, h * 0.5f - 2.f, 0), {w, h, w});
            r->transform()->SetLocalRotation(engine::math::Euler(0, rng.Range(0.f, 90.f), 0));
            towers.push_back(r);
        }
    }
    auto* apply = root->AddComponent<ApplyLevelTheme>();
    apply->element = Element::Skyline;
    apply->renderers = towers;
    return root;
}

}  // namespace

// Replaces the debris budget's settings with those of the asset; without one the budget is left
// untouched.
void ApplyDebrisTuning() {
    if (auto* tuning = engine::AssetRegistry::Get().TryFind<DebrisTuning>("DebrisTuning"))
        engine::DebrisBudget::Get().settings = tuning->settings;
    else
        engine::Debug::LogWarning("World content: no DebrisTuning asset; the debris budget keeps its defaults");
}

// Hangs all objects under one Environment root. The render settings are global instead, so they
// outlast that root, and a second call overwrites them.
EnvironmentRig BuildEnvironment() {
    const SceneryLook& look = Look();
    ApplyDebrisTuning();
    EnvironmentRig rig;
    auto* root = GameObject::Create("Environment");
    rig.root = root;

    auto* sunObject = GameObject::Create("Sun", root->transform());
    sunObject->transform()->SetRotation(engine::math::Euler(look.sunEuler));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->color = look.sunColor;
    sun->intensity = look.sunIntensity;
    rig.sun = sun;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogStartDistance = look.fogStart;
    engine::RenderSettings::fogEndDistance = look.fogEnd;
    engine::RenderSettings::ambientMode = engine::AmbientMode::Trilight;
    engine::RenderSettings::ambientSkyColor = look.ambientSky;
    engine::RenderSettings::ambientEquatorColor = look.ambientEquator;
    engine::RenderSettings::ambientGroundColor = look.ambientGround;
    engine::RenderSettings::subtractiveShadowColor = look.shadowColor;

    // The background (skyline and far hills) moves out of the way of the open sea of water levels.
    auto* bg = GameObject::Create("Background", root->transform());
    rig.bg = bg->transform();
    rig.skyScrapers = Skyline(bg->transform());
    // An empty marker for the background's place in water levels. It is a sibling of the
    // background, so moving the background does not shift the marker.
    auto* bgWater = GameObject::Create("BackgroundWaterLevelPos", root->transform());
    bgWater->transform()->SetPosition({0, -12.f, 260.f});
    rig.bgPosWaterLevel = bgWater->transform();

    // Both waters share this extent and the centre at z 400, which is also the skyline's centre.
    // Reaching 2000 each way, they pass well beyond the outer ring at 760.
    const Vector3 sea(4000, 1, 4000);
    rig.waterLandLevel = Plane("WaterLandLevel", root->transform(), "SeaDefault", {0, look.seaLevel, 400}, sea,
                               Element::BackgroundWater, true);
    rig.waterWaterLevel = Plane("WaterWaterLevel", root->transform(), "LagoonDefault", {0, look.lagoonLevel, 400}, sea,
                                Element::Water, true);
    // The bed and its rocks are children of this object, so the manager can handle the whole sea
    // floor through one pointer.
    auto* floor = GameObject::Create("OceanFloor", root->transform());
    floor->transform()->SetPosition({0, look.oceanFloorLevel, 400});
    auto* bed = Plane("Bed", floor->transform(), "OceanFloor", Vector3(0), sea, Element::Land, false);
    Collider(bed, {1, 1, 1}, {0, -0.5f, 0});
    rig.oceanFloor = floor;
    for (int i = 0; i < 24; ++i) {  // rocks on the sea bed, seen through the water
        // Rocks alternate sides, 35 apart in z and 30 to 79 from the middle: the first is at x
        // -30, z -440, the second at x 67, z -405.
        float z = -440.f + i * 35.f, x = (i % 2 ? 1.f : -1.f) * (30.f + static_cast<float>(i * 37 % 50));
        parts::Model("SeaRock", floor->transform(), meshes::Rock(static_cast<unsigned>(i + 11)), parts::Mat("Rock"),
                     {x, 0.3f, z}, Vector3(3.f, 2.f, 3.f));
    }
    // The sand strip covers x -130 to 130 and z -280 to 1120.
    auto* sand =
        Plane("Sand", root->transform(), "Sand", {0, look.sandLevel, 420}, {260, 1, 1400}, Element::Land, false);
    Collider(sand, {1, 1, 1}, {0, -0.5f, 0});
    rig.sand = sand;

    auto* managerObject = GameObject::Create("EnvironmentManager", root->transform());
    auto* manager = managerObject->AddComponent<game::EnvironmentManager>();
    manager->currentLevel = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("CurrentLevel");
    manager->skyScrapers = rig.skyScrapers;
    manager->oceanFloor = rig.oceanFloor;
    manager->sand = sand->GetComponent<engine::MeshRenderer>();
    manager->waterLandLevel = rig.waterLandLevel;
    manager->waterWaterLevel = rig.waterWaterLevel;
    manager->groundMesh = engine::Mesh::Box(Vector3(1));
    if (auto* settings = engine::AssetRegistry::Get().TryFind<game::EnvironmentSettings>("EnvironmentSettings")) {
        settings->ApplyTo(*manager);
        // Turns border names into the placers of their templates, not of placed copies. An unknown
        // name is logged and skipped, and the remaining ones are still added in order.
        for (const std::string& name : settings->waterPathBorders)
            if (GameObject* t = engine::Templates::TryGet(name))
                manager->waterPathBorders.push_back(t->GetComponent<engine::ObjectPlacer>());
            else
                engine::Debug::LogErrorFormat("EnvironmentSettings: no water border template named '{0}'", name);
    } else {
        engine::Debug::LogError("World content: no EnvironmentSettings asset; the environment keeps its defaults");
    }
    rig.environment = manager;
    return rig;
}

}  // namespace content
