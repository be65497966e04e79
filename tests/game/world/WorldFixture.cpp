/*
 * Gives each world test a fresh store, named layers and ready-made objects. SetUp prepares the
 * engine first and the store and layers after it, and TearDown undoes this in reverse. Mover and
 * Building make the two sides of a collision, and Drive moves one into the other frame by frame.
 * Sounds must come before the action whose plays are counted, because SoundsPlayed reports the
 * difference from the count taken there.
 */
#include "WorldFixture.h"

#include "game/audio/SFXManager.h"
#include "game/world/SwapToVoxelOnEnter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

using namespace engine;

namespace world_testing {

// One counter serves all bases and is not reset between tests: "Level" followed by "Sand" gives
// "Level1" and "Sand2".
std::string UniqueName(const std::string& base) {
    static int counter = 0;
    return base + std::to_string(++counter);
}

void WorldFixture::SetUp() {
    EngineFixture::SetUp();
    SettingsStore::Open(dir.File("settings.db"));
    LayerMask::SetLayerName(kPlayerLayer, "Player");
    LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    LayerMask::SetLayerName(kBarrelLayer, "ToxicBarrel");
    LayerMask::SetLayerName(kGemLayer, "Gem");
    LayerMask::SetLayerName(kPillLayer, "Pill");
    LayerMask::SetLayerName(kBuildingLayer, "Building");
    LayerMask::SetLayerName(kDebrisLayer, "Debris");
    LayerMask::SetLayerName(kGroundLayer, "Ground");
    // Debris passes through the player, the enemy and the building, so loose pieces do not push
    // against the mover or the shell they came from. The ground is not in the list.
    for (int other : {kPlayerLayer, kEnemyLayer, kBuildingLayer}) Physics::IgnoreLayerCollision(kDebrisLayer, other);
    Debug::ClearHistory();
    // Long enough that no test outlives a play: a replay would need a second pooled copy.
    smashClip = AudioClip::Create("Smash", std::vector<float>(44100 * 20, 0.f), 44100);
}

// The engine world goes first, while the store is still open, so anything that reaches for a
// setting during the teardown can still do so.
void WorldFixture::TearDown() {
    EngineFixture::TearDown();
    SettingsStore::Close();
}

GameObject* WorldFixture::Mover(const std::string& name, const Vector3& pos, const std::string& tag, int layer) {
    auto* g = GameObject::Create(name);
    g->tag = tag;
    g->layer = layer;
    g->transform()->SetPosition(pos);
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(1.f);
    capsule->SetHeight(4.f);
    capsule->SetTrigger(true);
    g->AddComponent<Rigidbody>()->SetKinematic(true);
    return g;
}

void WorldFixture::Drive(GameObject* mover, const Vector3& velocity, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.99 s is 59.4 frames and gives 59. A time
    // below half a frame moves nothing.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        // Each frame covers a sixtieth of the velocity before the world steps, so the mover passes
        // through the places between: 3 m/s for 0.5 s is 30 moves of 0.05 m, 1.5 m in all.
        mover->transform()->Translate(velocity / 60.f, true);
        Step(1);
    }
}

WorldFixture::TestBuilding WorldFixture::Building(const Vector3& pos, int piecesPerSide) {
    TestBuilding b;
    b.root = GameObject::Create("Building");
    b.root->layer = kBuildingLayer;
    b.root->transform()->SetPosition(pos);
    auto* trigger = b.root->AddComponent<BoxCollider>();
    trigger->SetTrigger(true);
    // Centre 2 and size 4 make the trigger span heights 0 to 4 above the root, the same space that
    // the mesh and the pieces fill.
    trigger->SetCenter({0, 2, 0});
    trigger->SetSize(Vector3(4));

    auto cube = Mesh::Box(Vector3(1));
    auto material = std::make_shared<Material>();
    b.mesh = GameObject::Create("Mesh", b.root->transform());
    b.mesh->transform()->SetLocalPosition({0, 2, 0});
    b.mesh->transform()->SetLocalScale(Vector3(4));
    b.mesh->AddComponent<MeshRenderer>()->mesh = cube;

    b.voxels = GameObject::Create("Voxels", b.root->transform());
    auto* rootComponent = b.voxels->AddComponent<RigidRoot>();
    // The pieces share one unit cube and are scaled to fit, so the edge is 4 m divided by the
    // count. The count must be at least 1, and the number of pieces grows with its cube: 2 gives
    // 8, 3 gives 27.
    const float piece = 4.f / static_cast<float>(piecesPerSide);
    for (int x = 0; x < piecesPerSide; ++x)
        for (int y = 0; y < piecesPerSide; ++y)
            for (int z = 0; z < piecesPerSide; ++z) {
                auto* p = GameObject::Create("Piece", b.voxels->transform());
                p->layer = kDebrisLayer;
                // Half a piece is added to reach its centre. With 2 per side the edge is 2, so x
                // and z land at -1 and 1, centred on the root, while y lands at 1 and 3, standing
                // on it.
                p->transform()->SetLocalPosition(
                    {(x + 0.5f) * piece - 2.f, (y + 0.5f) * piece, (z + 0.5f) * piece - 2.f});
                p->transform()->SetLocalScale(Vector3(piece));
                auto* r = p->AddComponent<MeshRenderer>();
                r->mesh = cube;
                r->SetMaterial(material);
                p->AddComponent<BoxCollider>();
            }
    // The swap component comes last, when both versions it points to exist.
    b.swap = b.root->AddComponent<game::SwapToVoxelOnEnter>();
    b.swap->meshVersion = b.mesh;
    b.swap->voxelVersion = b.voxels;
    b.swap->destructionRoot = rootComponent;
    b.swap->activateAllOnEnter = true;
    return b;
}

GameObject* WorldFixture::Ground() {
    auto* g = GameObject::Create("Ground");
    g->layer = kGroundLayer;
    // The box is 1 m thick, so a centre at -0.5 puts its top at height 0.
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    return g;
}

game::SFXManager* WorldFixture::Sounds() {
    World& w = World::Get();
    Scene* previous = w.creationScene();
    // The template is made in the template scene, apart from the objects in play. The previous
    // scene has to be restored, or everything created later would land there too.
    w.SetCreationScene(w.templateScene());
    sfxTemplate_ = GameObject::Create("SFX");
    sfxTemplate_->AddComponent<AudioSource>()->playOnAwake = false;
    w.SetCreationScene(previous);
    auto* manager = GameObject::Create("SFXManager")->AddComponent<game::SFXManager>();
    manager->sfxTemplate = sfxTemplate_;
    Step(1);
    // Taken after the manager's first frame, so copies that exist by then are not counted as
    // plays.
    sfxBaseline_ = Pool::SpawnedCount(sfxTemplate_);
    return manager;
}

int WorldFixture::SoundsPlayed() const {
    // Without a call to Sounds there is no template to ask the pool about, and the answer is 0.
    if (!sfxTemplate_) return 0;
    // Every play holds a copy for the clip's length, longer than any test.
    return Pool::SpawnedCount(sfxTemplate_) - sfxBaseline_;
}

}  // namespace world_testing
