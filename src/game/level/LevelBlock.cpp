/*
 * Builds, replaces and removes the surface and borders of one piece of track. Creating a surface
 * first removes the old one, then adds a mesh generator to the path's object and rebuilds the mesh
 * and its colliders. Removal destroys the generator but keeps the renderer and collider components
 * for the next surface. The reference to the generator decides whether the block counts as having
 * a surface.
 */
#include "game/level/LevelBlock.h"

#include "game/level/GameManager.h"
#include "game/persistence/GameParams.h"
#include "game/world/ApplyLevelTheme.h"
#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/spline/ObjectPlacer.h"
#include "platform/spline/SplineBoxColliders.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMeshGenerator.h"

namespace game {

namespace {

// The road: a box cross-section laid 31 times along the block, 18.34 m wide, its top just
// above the track line and its body reaching far down, so nothing shows beneath the road.
constexpr int kRoadCopies = 31;
const engine::Vector3 kRoadScale{18.34f, 172.8f, 0.f};
// For a mesh 1 unit high and centred on its origin, half the height is 86.4, so the top lies at
// 86.4 - 86.21 = 0.19 above the track line.
const engine::Vector2 kRoadOffset{0.f, -86.21f};

// Asks the running game's level first, then the stored level number, and falls back to Land when
// no levels are available.
EnvironmentType CurrentEnvironment() {
    if (GameManager* gm = GameManager::instance())
        if (Level* level = gm->CurrentLevelSettings()) return level->environmentType;
    GameParams* params = GameParams::Instance();
    if (!params || params->levels.empty()) return EnvironmentType::Land;
    auto* current = engine::AssetRegistry::Get().TryFind<IntScriptableData>("CurrentLevel");
    return params->GetLevel(current ? current->Value() : 0)->environmentType;
}

}  // namespace

void LevelBlock::Awake() {
    engine::SplineComputer* path = blockPath.get();
    if (!path) return;
    _pathMesh = path->GetComponent<engine::SplineMeshGenerator>();
    // A surface already present on a land level gets a theme component, unless it has one, which
    // avoids theming it twice.
    if (_pathMesh && CurrentEnvironment() == EnvironmentType::Land && !path->GetComponent<ApplyLevelTheme>())
        ApplyLevelTheme::CreateApplyComponent(ApplyLevelTheme::LevelElement::Land, path->gameObject());
}

void LevelBlock::Start() {
    for (auto& placer : pathBorders)
        if (placer) placer->Rebuild();
}

void LevelBlock::CreatePathMesh(std::shared_ptr<engine::Material> material, std::shared_ptr<engine::Mesh> mesh) {
    DeletePathMesh();
    engine::SplineComputer* path = blockPath.get();
    if (!path) return;
    engine::GameObject* road = path->gameObject();
    auto* generator = road->AddComponent<engine::SplineMeshGenerator>();
    generator->SetSpline(path);
    _pathMesh = generator;
    engine::SplineMeshGenerator::Channel& extrude = generator->AddChannel("Extrude");
    extrude.type = engine::SplineMeshGenerator::Channel::Type::Extrude;
    extrude.AddMesh(std::move(mesh));
    extrude.count = kRoadCopies;
    extrude.minScale = extrude.maxScale = kRoadScale;
    extrude.overrideNormal = true;
    extrude.customNormal = engine::Vector3(0, 1, 0);
    extrude.overrideUV = false;
    extrude.minOffset = extrude.maxOffset = kRoadOffset;

    // The renderer may be left over from an earlier surface, where DeletePathMesh disabled it, so
    // it is reused and switched on again.
    auto* renderer = road->GetOrAddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    renderer->SetEnabled(true);

    // Rebuilt once the channel is fully set up, and before the colliders that belong to the
    // finished road.
    generator->Rebuild();
    road->GetOrAddComponent<engine::SplineBoxColliders>()->Rebuild();
}

void LevelBlock::DeletePathMesh() {
    if (!_pathMesh) return;
    // Fetched before the generator is destroyed, because the rest of the cleanup needs the object
    // and can no longer reach it through the generator.
    engine::GameObject* road = _pathMesh->gameObject();
    engine::Object::Destroy(_pathMesh.get());
    if (auto* r = road->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    if (auto* c = road->GetComponent<engine::SplineBoxColliders>()) c->Clear();
    _pathMesh = nullptr;
}

void LevelBlock::CreateWaterPathBorders(const std::vector<engine::Ref<engine::ObjectPlacer>>& templates) {
    for (auto& t : templates) CreatePathBorder(t.get());
}

// Clones the template under this block and lays it along this block's path. The copy is listed in
// pathBorders so that DeletePathBorders can find it; a null template adds nothing and gives null.
engine::ObjectPlacer* LevelBlock::CreatePathBorder(engine::ObjectPlacer* borderTemplate) {
    if (!borderTemplate) return nullptr;
    auto* copy = engine::Instantiate(borderTemplate, transform());
    copy->SetSpline(blockPath.get());
    pathBorders.push_back(copy);
    return copy;
}

void LevelBlock::DeletePathBorders() {
    // The whole object of a border is destroyed, not just its placer, and the list is emptied so
    // no dead references remain.
    for (auto& placer : pathBorders)
        if (placer) engine::Object::Destroy(placer->gameObject());
    pathBorders.clear();
}

// Gives null once the surface is deleted, even though the disabled renderer is still on the
// object.
engine::Renderer* LevelBlock::PathMeshRenderer() const {
    if (!_pathMesh) return nullptr;
    return _pathMesh->gameObject()->GetComponent<engine::MeshRenderer>();
}

}  // namespace game
