/*
 * Builds the small world the player tests run in: a land level, a game manager, a straight track,
 * a wired monster, characters with three forms, and pickups. SetUp prepares settings, input and
 * layer names first, because the builders look layers up by name. The level and the animator
 * controller are made once and shared by later tests, while characters get fresh names on each
 * call. The monster and the manager are put together while inactive and then switched on, so they
 * wake with their fields filled in.
 */
#include "PlayerTestSupport.h"

#include "game/persistence/GameParams.h"
#include "game/player/PlayerCharacterType.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

namespace player_testing {

using namespace engine;

// The counter is never reset, so names stay distinct across tests in one process: "Growth" may
// become "Growth#1" and the next request ends in "#2".
std::string UniqueName(const std::string& base) {
    static int n = 0;
    return base + "#" + std::to_string(++n);
}

namespace {
// The order fixes the layer numbers, because SetUp assigns them from 8 upwards: Player is 8 and
// Pill is 12.
const char* const kLayers[] = {"Player", "Enemy", "ToxicBarrel", "Gem", "Pill"};

AnimatorController* TestController() {
    // Built on first use and then shared. The registry takes ownership, so the plain pointer is
    // good for as long as the registry keeps the asset.
    static AnimatorController* controller = [] {
        auto c = std::make_unique<AnimatorController>();
        c->AddBool("Running").AddBool("Dead").AddBool("Victory").AddFloat("SpeedMultiplier", 1).AddTrigger("Attack");
        auto& base = c->AddLayer("Base Layer");
        base.AddState("Idle").loop = true;
        base.AddState("Run").loop = true;
        base.AddState("Dead");
        base.AddTransition("Idle", "Run").When(AnimatorConditionMode::If, "Running");
        base.AddTransition("Run", "Idle").When(AnimatorConditionMode::IfNot, "Running");
        // Without the last setting the Dead state could enter itself again for as long as the flag
        // stays true.
        base.AddAnyStateTransition("Dead").When(AnimatorConditionMode::If, "Dead").canTransitionToSelf = false;
        return static_cast<AnimatorController*>(
            AssetRegistry::Get().Add(UniqueName("TestMonsterController"), std::move(c)));
    }();
    return controller;
}

// Lays out one object per form, each with its own animator and a body part. The forms are added in
// order, so a form's place in the list is its number.
GameObject* BuildModel() {
    auto* root = GameObject::Create("TestModel");
    auto* model = root->AddComponent<game::PlayerCharacterType>();
    for (int form = 0; form < 3; ++form) {
        auto* f = GameObject::Create("Form" + std::to_string(form), root->transform());
        auto* evo = f->AddComponent<game::CharacterEvolutionType>();
        evo->t_name = "Form " + std::to_string(form);
        f->AddComponent<Animator>()->runtimeAnimatorController = TestController();
        auto* part = GameObject::Create("Body", f->transform());
        auto* r = part->AddComponent<SkinnedMeshRenderer>();
        r->sharedMesh = Mesh::Box();
        // Each body gets a material of its own, so dissolving one form leaves the others as they
        // are.
        auto m = std::make_shared<Material>();
        m->shader = "Dissolve";
        m->SetFloat("Push", 0.f);
        m->SetFloat("NoiseScaleFactor", 4.f);
        r->materials.push_back(m);
        // The z position equals the form number, which tells the weapon points of the three forms
        // apart.
        GameObject::Create("Weapon Pos", part->transform())->transform()->SetLocalPosition({1.f, 0, form * 1.f});
        model->characterEvolutionTypes.push_back(evo);
    }
    return root;
}
}  // namespace

void PlayerFixture::SetUp() {
    EngineFixture::SetUp();
    SettingsStore::Open(dir.File("settings.db"));
    Input::InstallFrameHook();
    // Has to run before MakeMonster and MakePickup, which turn these names into layer numbers and
    // masks.
    for (int i = 0; i < 5; ++i) LayerMask::SetLayerName(8 + i, kLayers[i]);
    // Runs once per process, so the template and the assets are registered a single time, however
    // many tests follow.
    static game::Level* testLevel = [] {
        Templates::Register("TestLevelPlace", [] { return GameObject::Create("Level"); });
        auto l = std::make_unique<game::Level>();
        l->levelTemplate = "TestLevelPlace";
        auto* added = static_cast<game::Level*>(AssetRegistry::Get().Add("TestLevel", std::move(l)));
        auto params = std::make_unique<game::GameParams>();
        params->levels.push_back(added);
        AssetRegistry::Get().Add("Config/GameParams", std::move(params));
        return added;
    }();
    level = testLevel;
    // The level is shared, and a test may have changed it to Water, so each test sets it back.
    level->environmentType = game::EnvironmentType::Land;
}

void PlayerFixture::TearDown() {
    EngineFixture::TearDown();
    // Undoes the screen size a test may have set, since these are static values that outlast it.
    Camera::screenWidth = 540;
    Camera::screenHeight = 960;
    // Closed last, after the engine's objects have been torn down.
    SettingsStore::Close();
}

int PlayerFixture::Layer(const char* name) { return LayerMask::NameToLayer(name); }

game::GameManager* PlayerFixture::MakeGameManager(game::GameManager::GameState state) {
    auto* g = GameObject::Create("GameManager");
    // Inactive while it is built, so that the testing flag is set before the component wakes.
    g->SetActive(false);
    auto* gm = g->AddComponent<game::GameManager>();
    gm->testing = true;
    g->SetActive(true);
    Step(6);  // its start-up sequence ends in WaitingToStart
    // Written after the start-up frames, because the sequence would otherwise overwrite the
    // requested state with WaitingToStart.
    gm->gameState = state;
    return gm;
}

SplineComputer* PlayerFixture::MakeTrack(float length) {
    auto* spline = GameObject::Create("Track")->AddComponent<SplineComputer>();
    // All points lie on the z axis, so a sideways offset equals world x. A length of 100 gives
    // points at z = 0, 50 and 100.
    spline->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, length * 0.5f}, {0, 0, length}});
    return spline;
}

// S and T are the growth amounts for the second and third form. The returned Monster owns the
// growth and the pill event, so it must be kept for as long as the controller is used.
Monster PlayerFixture::MakeMonster(SplineComputer* track, int S, int T) {
    Monster m;
    m.growth = std::make_unique<game::FloatScriptableData>();
    m.growth->name = UniqueName("Growth");
    m.growth->Enable();
    m.pill = std::make_unique<game::ScriptableEvent<>>();
    m.pill->name = UniqueName("Pill");

    auto follower = [track](GameObject* g) {
        auto* f = g->AddComponent<SplineFollower>();
        // With no speed of its own, a follower stays at its place on the track and tests can
        // compare positions exactly.
        f->followSpeed = 0;
        f->SetSpline(track);
        return f;
    };
    auto* camObject = GameObject::Create("Run Camera");
    m.vcam = camObject->AddComponent<VirtualCamera>();
    m.vcam->body.followOffset = {0, 6, -12};
    m.vcam->aim.trackedObjectOffset = {0, 2, 0};
    m.target = follower(GameObject::Create("Move Target"));
    m.cam = follower(GameObject::Create("Cam Target"));

    auto* root = GameObject::Create("Monster");
    // Kept inactive until every field is set, because the controller captures values such as the
    // camera offset when it starts.
    root->SetActive(false);
    root->tag = "Player";
    root->layer = Layer("Player");
    m.body = follower(root);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetCenter({0, 1, 0});
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    m.cc = root->AddComponent<game::Character_Controller>();
    m.cc->splineFollower = m.body;
    m.cc->movementFollowTarget = m.target;
    m.cc->camFollowTarget = m.cam;
    m.cc->coll = capsule;
    m.cc->vcam = m.vcam;
    m.cc->toxicWasteAmount = m.growth.get();
    m.cc->onPillCollected = m.pill.get();
    m.cc->amountRequiredToReachSecondEvolution = S;
    m.cc->amountRequiredToReachThirdEvolution = T;
    // Each mask is a single bit taken from the layer number: ToxicBarrel is layer 10, so its mask
    // is 1 << 10 = 1024.
    m.cc->collectables = 1u << Layer("ToxicBarrel");
    m.cc->moneyPickUps = 1u << Layer("Gem");
    m.cc->badPickUps = 1u << Layer("Pill");
    root->SetActive(true);
    return m;
}

// Each call registers a separate skin template. The model is built only when the template is used,
// so two characters never share one.
game::CharacterType* PlayerFixture::MakeCharacter(bool walkOnWater) {
    std::string skin = UniqueName("TestSkin");
    Templates::Register(skin, [] { return BuildModel(); });
    auto c = std::make_unique<game::CharacterType>();
    c->skin = skin;
    c->walkOnWater = walkOnWater;
    return static_cast<game::CharacterType*>(AssetRegistry::Get().Add(UniqueName("TestCharacter"), std::move(c)));
}

// The name serves as both object name and layer, so it must be one of the names in kLayers. The
// layer decides how the monster treats the pickup.
GameObject* PlayerFixture::MakePickup(const std::string& layerName, const Vector3& position) {
    auto* g = GameObject::Create(layerName);
    g->layer = LayerMask::NameToLayer(layerName);
    g->transform()->SetPosition(position);
    g->AddComponent<SphereCollider>()->SetTrigger(true);
    return g;
}

}  // namespace player_testing
