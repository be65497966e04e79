/*
 * Plays a level in the engine under the debris budget, timing it and recording what a replay
 * needs. After a warm-up, RunLevelBudgeted takes each building's pieces and the static colliders
 * while everything still stands, then moves a kinematic monster along the track frame by frame. A
 * building found swapped after a frame becomes a smash event with that frame's number, so the
 * events come out in ascending frame order. LoadGameContent has to succeed first, because the
 * level lookups read GameParams. Engine, world and budget are process-wide, and the run resets the
 * engine at both ends.
 */
#include "LevelSmash.h"

#include <algorithm>
#include <chrono>

#include "content/Content.h"
#include "content/Layers.h"
#include "content/player/PlayerContent.h"
#include "content/world/WorldContent.h"
#include "game/audio/TransformExtensions.h"
#include "game/foundation/DataBankAssets.h"
#include "game/foundation/ScriptableData.h"
#include "game/world/Level.h"
#include "game/persistence/GameParams.h"
#include "game/world/SwapToVoxelOnEnter.h"
#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/destruction/DebrisBudget.h"
#include "platform/destruction/Fracture.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/destruction/StaticInstanceBatches.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/spline/SplineComputer.h"

namespace bench {

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrame = 1.0 / 60.0;

game::Level* LevelAt(int index) { return game::GameParams::Instance()->levels.at(static_cast<size_t>(index)); }

int PiecesOf(GameObject* level) {
    int n = 0;
    for (RigidRoot* r : level->GetComponentsInChildren<RigidRoot>(true))
        n += static_cast<int>(r->transform()->childCount());
    return n;
}

// Every solid collider that no body carries, as the plain-Bullet replay needs it.
std::vector<StaticShape> Statics() {
    std::vector<StaticShape> out;
    // Triggers are filtered out here as well: they report touches but hold nothing up.
    auto carried = [](Collider* c) { return c->isTrigger() || c->GetComponentInParent<Rigidbody>(true) != nullptr; };
    for (BoxCollider* c : World::Get().FindObjectsOfType<BoxCollider>()) {
        if (carried(c) || !c->enabled()) continue;
        Transform* t = c->transform();
        StaticShape s;
        s.center = t->TransformPoint(c->center());
        s.rotation = t->rotation();
        // A mirrored scale is negative, hence the abs: size 2 at scale -3 gives a half extent of
        // 3.
        s.halfExtents = glm::abs(c->size() * t->lossyScale()) * 0.5f;
        out.push_back(std::move(s));
    }
    for (MeshCollider* c : World::Get().FindObjectsOfType<MeshCollider>()) {
        if (carried(c) || !c->enabled()) continue;
        // Without a mesh of its own the collider falls back to the MeshFilter beside it, and with
        // neither it is skipped.
        const Mesh* m = c->sharedMesh().get();
        if (!m)
            if (auto* f = c->GetComponent<MeshFilter>()) m = f->mesh.get();
        if (!m) continue;
        StaticShape s;
        s.isBox = false;
        const Matrix4& world = c->transform()->localToWorldMatrix();
        // Indices are flattened into corners already in world space (w = 1 applies the
        // translation), so center and rotation keep their defaults.
        for (std::uint32_t i : m->triangles) s.triangles.push_back(Vector3(world * Vector4(m->vertices[i], 1)));
        out.push_back(std::move(s));
    }
    return out;
}

// The pieces of a building as its rigid root will release them.
std::vector<PieceRelease> Snapshot(RigidRoot* root) {
    std::vector<PieceRelease> out;
    const auto& pieces = root->pieces();
    for (std::uint32_t i = 0; i < pieces.size(); ++i) {
        DebrisPiece* p = pieces[i].get();
        // An empty slot is skipped, yet i still counts it, so PieceSeed gets the piece's own slot
        // number.
        if (!p) continue;
        Transform* t = p->transform();
        PieceRelease r;
        r.position = t->position();
        r.rotation = t->rotation();
        // The scale serves as the full size, which holds for pieces modelled as unit boxes.
        r.size = t->lossyScale();
        r.mass = p->body() ? p->body()->mass() : 1.f;
        fracture::Burst b =
            fracture::BurstOf(root->burstSettings(), root->PieceSeed(i), r.position, root->burstCenter());
        r.velocity = b.velocity;
        r.spin = b.spin;
        out.push_back(r);
    }
    return out;
}

// One building as the steering and the recording see it; pieces is its snapshot from before the
// run.
struct Target {
    game::SwapToVoxelOnEnter* building;
    double distance;  // along the track
    // Signed offset from the track, positive to its right.
    float lateral;
    std::vector<PieceRelease> pieces;
};

}  // namespace

bool LoadGameContent(std::string& error) {
    // Set only after everything succeeded, so a failed call is tried in full again next time.
    static bool loaded = false;
    if (loaded) return true;
    try {
        content::RegisterAll();
        AssetRegistry::Get().LoadDirectory(AssetRegistry::DefaultRoot());
        game::EnableAllDataBankAssets();
        content::RegisterPlayerContent();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!game::GameParams::Instance()) {
        error = "Config/GameParams is missing";
        return false;
    }
    loaded = true;
    return true;
}

int HeaviestLevel(int* piecesOut) {
    // Starting at -1 lets a level without pieces win too. A tie keeps the lower index, and an
    // empty list gives index 0 with -1 pieces.
    int best = 0, most = -1;
    const int n = static_cast<int>(game::GameParams::Instance()->levels.size());
    for (int i = 0; i < n; ++i) {
        int pieces = PiecesOf(Templates::Get(LevelAt(i)->levelTemplate));
        if (pieces > most) {
            most = pieces;
            best = i;
        }
    }
    if (piecesOut) *piecesOut = most;
    return best;
}

LevelOutcome RunLevelBudgeted(int levelIndex, const LevelRunSettings& settings, LevelRecording& rec) {
    Engine::Get().ResetAll();
    World::Get().SetActiveScene(World::Get().CreateScene("Main", 1));
    content::RegisterLayers();
    game::Level* level = LevelAt(levelIndex);
    // A recording reused by the caller has to start empty, as pieces, smashed and smashes are only
    // added to below.
    rec = LevelRecording{};
    rec.levelName = level->name;
    if (auto* current = AssetRegistry::Get().TryFind<game::IntScriptableData>("CurrentLevel"))
        current->SetValue(levelIndex);
    content::BuildEnvironment();
    GameObject* copy = Instantiate(Templates::Get(level->levelTemplate));
    auto* track = game::TransformExtensions::FindImmediateChildWithTag(copy->transform(), "LevelSpline")
                      ->gameObject()
                      ->GetComponent<SplineComputer>();

    auto* monster = GameObject::Create("Monster");
    monster->tag = "Player";
    monster->layer = LayerMask::NameToLayer("Player");
    auto* capsule = monster->AddComponent<CapsuleCollider>();
    capsule->SetRadius(settings.radius);
    capsule->SetHeight(settings.radius * 3.f);
    // Half the height, so the capsule stands on the track: radius 2.5 gives height 7.5 and center
    // 3.75.
    capsule->SetCenter({0, settings.radius * 1.5f, 0});
    capsule->SetTrigger(true);
    monster->AddComponent<Rigidbody>()->SetKinematic(true);
    monster->transform()->SetPosition(track->EvaluatePosition(0));
    DebrisBudget& budget = DebrisBudget::Get();
    budget.settings = settings.budget;
    budget.SetTrackedPoint(monster->transform());

    // The simulation's share of each frame: the physics phase, from its first hook to its last.
    double phaseStart = 0, simulation = 0;
    // The hooks capture this function's locals by reference. The second one adds rather than
    // assigns, so several physics steps within one frame are summed.
    int before = Engine::Get().AddHook(FramePhase::PhysicsStep, -1000, [&](float) {
        phaseStart = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    });
    int after = Engine::Get().AddHook(FramePhase::PhysicsStep, 1000, [&](float) {
        simulation += std::chrono::duration<double>(Clock::now().time_since_epoch()).count() - phaseStart;
    });

    // These are half a second of play, left out of the frame times.
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(kFrame);  // the buildings ready their pieces
    std::vector<Target> targets;
    for (auto* b :
         copy->transform()->Find("Buildings")->gameObject()->GetComponentsInChildren<game::SwapToVoxelOnEnter>(true)) {
        Vector3 p = b->transform()->position();
        double at = track->Project(p);
        SplineSample s = track->Evaluate(at);
        targets.push_back({b, track->PercentToDistance(at), glm::dot(p - s.position, s.right),
                           b->destructionRoot ? Snapshot(b->destructionRoot.get()) : std::vector<PieceRelease>{}});
        rec.pieces += static_cast<int>(targets.back().pieces.size());
    }
    // Lets the steering loop below stop at the first building that matches.
    std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.distance < b.distance; });
    rec.buildings = static_cast<int>(targets.size());
    rec.statics = Statics();
    std::vector<bool> recorded(targets.size(), false);

    LevelOutcome out;
    const double length = track->CalculateLength();
    // A 420 m track at 14 m/s takes 30 s; with 3 s of settling that is 1980 frames.
    rec.frames = static_cast<int>((length / settings.speed + settings.settleSeconds) / kFrame);
    out.simulation.seconds.reserve(static_cast<size_t>(rec.frames));
    out.frame.seconds.reserve(static_cast<size_t>(rec.frames));
    float lateral = 0;
    for (int f = 0; f < rec.frames; ++f) {
        // Past the end of the track the monster stays there while the debris settles.
        const double d = std::min(length, settings.speed * (f + 1) * kFrame);
        // Steer toward the nearest building ahead that still stands.
        float wanted = 0;
        // A standing building counts until it lies 2 m behind. Only the first match matters: if it
        // is 35 m or more ahead, wanted stays 0 and the monster drifts back to the middle. A
        // lateral of 8 with a band of 6 steers to 6.
        for (const Target& t : targets)
            if (!t.building->swapped() && t.distance > d - 2.0) {
                if (t.distance - d < 35.0) wanted = std::clamp(t.lateral, -settings.band, settings.band);
                break;
            }
        // At 9 m/s this is 0.15 m a frame, so moving 6 m sideways takes 40 frames.
        float step = settings.steerSpeed * static_cast<float>(kFrame);
        lateral += std::clamp(wanted - lateral, -step, step);
        SplineSample s = track->EvaluateAtDistance(d);
        monster->transform()->SetPositionAndRotation(s.position + s.right * lateral, math::LookRotation(s.forward));

        simulation = 0;
        auto t0 = Clock::now();
        Engine::Get().Frame(kFrame);
        out.frame.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        out.simulation.seconds.push_back(simulation);
        int bodies = PhysicsWorld::Get().bodyCount(), awake = PhysicsWorld::Get().activeBodyCount();
        out.simulation.peakBodies = out.frame.peakBodies = std::max(out.frame.peakBodies, bodies);
        out.simulation.peakAwake = out.frame.peakAwake = std::max(out.frame.peakAwake, awake);
        // Buildings are polled after the frame; recorded keeps one from being entered twice.
        for (size_t i = 0; i < targets.size(); ++i)
            if (!recorded[i] && targets[i].building->swapped()) {
                recorded[i] = true;
                rec.smashes.push_back({f, targets[i].pieces});
                ++rec.smashed;
            }
    }
    // The hooks refer to phaseStart and simulation, which end with this function.
    Engine::Get().RemoveHook(before);
    Engine::Get().RemoveHook(after);
    out.peakLive = budget.peakLiveCount();
    out.frozen = budget.frozenCount();
    out.hidden = budget.hiddenCount();
    out.released = budget.releasedTotal();
    out.retiredByCap = budget.retiredByCap();
    out.batches = StaticInstanceBatches::Get().activeBatchCount();
    Engine::Get().ResetAll();
    return out;
}

}  // namespace bench
