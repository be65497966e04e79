/*
 * Runs the debris benchmark scene and reports its figures. RunDebrisScene lays out the scene,
 * swaps in a level's ground if asked, and hands the same scene either to the reference run or to
 * RunOnGameLayer. The latter builds ground and buildings as game objects, wakes each building at
 * its step, drives the engine frame by frame and takes one sample a step. The engine is reset
 * before and after that run, so whatever the result needs is copied out before the last reset.
 */
#include "app/DebrisSceneMode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/DebrisSceneLevelGround.h"
#include "platform/debris_scene/ReferenceScene.h"
#include "platform/debris_scene/SceneFigures.h"
#include "content/world/WorldContentAssets.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/destruction/Destruction.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vector3;

Vector3 Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Starts from the DebrisTuning asset when there is one, otherwise from the default settings, and
// changes a single field on top: "none" switches the budget off and "cap=250" sets maxLiveBodies
// to 250. "game" matches neither test and leaves the settings as they are. The number is not
// checked here; ParseDebrisSceneFlag has already held it to 1 to 100000.
engine::DebrisBudgetSettings BudgetFor(const std::string& budget) {
    engine::DebrisBudgetSettings s;
    if (auto* tuning = engine::AssetRegistry::Get().TryFind<content::DebrisTuning>("DebrisTuning"))
        s = tuning->settings;
    if (budget == "none")
        s.enabled = false;
    else if (budget.rfind("cap=", 0) == 0)
        s.maxLiveBodies = std::atoi(budget.c_str() + 4);
    return s;
}

// One building: a voxel root whose pieces are 1 kg boxes; bursts are off, so the scene's
// impulses (given to the root as its push) are all the pieces get.
engine::RigidRoot* BuildBuilding(const debris_scene::Scene& scene, const debris_scene::SceneBuilding& b,
                                 const std::shared_ptr<engine::Mesh>& cube,
                                 const std::shared_ptr<engine::Material>& material) {
    auto* root = GameObject::Create("Building");
    for (int i = b.firstPiece; i < b.firstPiece + b.pieceCount; ++i) {
        const debris_scene::ScenePiece& p = scene.pieces[static_cast<size_t>(i)];
        auto* piece = GameObject::Create("Piece", root->transform());
        piece->transform()->SetPosition(Vec(p.center));
        // The shared mesh is a box of size 1, so the piece's size can serve directly as its scale.
        piece->transform()->SetLocalScale(Vec(p.size));
        auto* r = piece->AddComponent<engine::MeshRenderer>();
        r->mesh = cube;
        r->SetMaterial(material);
        piece->AddComponent<engine::BoxCollider>();
    }
    auto* rigidRoot = root->AddComponent<engine::RigidRoot>();
    rigidRoot->pieceDensity = 0.f;  // every piece gets the smallest mass: 1 kg
    rigidRoot->burstSpeed = rigidRoot->burstUpSpeed = rigidRoot->burstSpin = rigidRoot->burstVariation = 0.f;
    rigidRoot->Initialize();
    return rigidRoot;
}

// The impulse of the building's piece standing at `position` (pieces have not moved yet).
Vector3 ImpulseAt(const debris_scene::Scene& scene, const debris_scene::SceneBuilding& b, const Vector3& position) {
    // The nearest piece centre wins, since positions need not match to the last bit. Squared
    // distances sort the same way as distances, so no root is taken, and on a tie the earlier
    // piece is kept.
    int best = b.firstPiece;
    float bestDistance = 1e30f;
    for (int i = b.firstPiece; i < b.firstPiece + b.pieceCount; ++i) {
        float d = engine::math::SqrMagnitude(Vec(scene.pieces[static_cast<size_t>(i)].center) - position);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // The scene's impulses are meant for pieces of kPieceMass, while the pieces here weigh 1 kg.
    // Dividing keeps the change of speed the same: for a mass of 5 kg, an impulse of 10 becomes 2,
    // and both give 2 m/s.
    return Vec(scene.pieces[static_cast<size_t>(best)].impulse) / debris_scene::kPieceMass;
}

debris_scene::RunResult RunOnGameLayer(const debris_scene::Scene& scene, const DebrisSceneOptions& o) {
    debris_scene::RunResult run;
    run.physics = "game";
    run.budget = o.budget;
    run.ground = scene.groundName;
    engine::Engine::Get().ResetAll();
    engine::World::Get().SetActiveScene(engine::World::Get().CreateScene("DebrisScene", 1));
    engine::DebrisBudget& budget = engine::DebrisBudget::Get();
    budget.settings = BudgetFor(o.budget);
    std::vector<debris_scene::GroundBox> groundBoxes = scene.ground;
    // The default ground is a slab 1 thick centred at y = -0.5, which puts its top face at y = 0.
    if (groundBoxes.empty()) groundBoxes.push_back({Vector3(0, -0.5f, 0), Vector3(4000, 1, 4000)});
    for (const debris_scene::GroundBox& g : groundBoxes) {
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPositionAndRotation(g.center, g.rotation);
        ground->AddComponent<engine::BoxCollider>()->SetSize(g.size);
    }
    auto cube = engine::Mesh::Box(Vector3(1));
    auto material = std::make_shared<engine::Material>();
    std::vector<engine::RigidRoot*> roots;
    for (const auto& b : scene.buildings) roots.push_back(BuildBuilding(scene, b, cube, material));

    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    const int steps = scene.settings.steps();
    run.steps.reserve(static_cast<size_t>(steps));
    size_t next = 0;
    for (int step = 0; step < steps; ++step) {
        auto t0 = Clock::now();
        // `next` goes through the buildings once and stops at the first that is not due, so they
        // must be sorted by wakeStep. With wake steps 0, 60 and 60, step 60 wakes the second and
        // third together. The clock is already running, so the cost of waking counts towards
        // frameSeconds.
        while (next < scene.buildings.size() && scene.buildings[next].wakeStep <= step) {
            const debris_scene::SceneBuilding& b = scene.buildings[next];
            // Roots and buildings share one index. `b` is bound before `next` moves on, so the
            // push is looked up in the same building whose root is woken.
            roots[next++]->SetSimulationTypeDynamic([&](const Vector3& at) { return ImpulseAt(scene, b, at); });
        }
        // The frame gets the fixed step and not the measured time, so a slow machine runs the same
        // number of steps.
        engine::Engine::Get().Frame(debris_scene::kStepSeconds);
        debris_scene::StepSample s;
        s.frameSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        // These are the times of the latest step, so they have to be read after this frame and
        // before the next one.
        s.physicsSeconds = physics.lastStepSeconds() + physics.lastDispatchSeconds() + budget.lastStepSeconds();
        s.live = budget.liveCount();
        s.awake = physics.activeBodyCount();
        run.peakLive = std::max(run.peakLive, s.live);
        run.steps.push_back(s);
    }
    for (engine::RigidRoot* root : roots)
        for (const auto& ref : root->pieces()) {
            engine::DebrisPiece* p = ref.get();
            // Empty references and hidden pieces are left out. The bounds come from live
            // colliders, so this loop must run before the reset below.
            if (!p || p->state() == engine::DebrisState::Hidden) continue;
            engine::Bounds box = p->GetComponent<engine::BoxCollider>()->bounds();
            run.shownAtEnd.push_back(
                {glm::vec3(box.min().x, box.min().y, box.min().z), glm::vec3(box.max().x, box.max().y, box.max().z)});
        }
    engine::Engine::Get().ResetAll();
    return run;
}

}  // namespace

int RunDebrisScene(const DebrisSceneOptions& o) {
    debris_scene::Scene scene = debris_scene::BuildScene(o.scene);
    if (o.ground != "box") {
        std::vector<debris_scene::GroundBox> boxes;
        std::string error;
        // The offset 6 skips "level:", so "level:12" reads 12. Failing here gives exit code 2,
        // while a CSV file that cannot be written gives 1.
        if (!LevelGroundBoxes(std::atoi(o.ground.c_str() + 6), boxes, error)) {
            std::fprintf(stderr, "megastomp: %s\n", error.c_str());
            return 2;
        }
        debris_scene::PlaceGround(scene, boxes, o.ground);
    }
    debris_scene::RunResult run =
        o.physics == "reference" ? debris_scene::RunReference(scene) : RunOnGameLayer(scene, o);
    std::printf("%s\n", debris_scene::SummaryLine(scene, run).c_str());
    std::fflush(stdout);
    if (!o.out.empty()) {
        std::string error;
        if (!debris_scene::WriteCsv(o.out, run, error)) {
            std::fprintf(stderr, "megastomp: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace app
