// Renders the player content to PNG files to look at: every monster's three forms side by side
// (standing and running), the enemy kinds, and the weapons.
//   player_model_sheet <output folder> [monster ...]
#include <cstdio>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/player/MonsterBuilder.h"
#include "content/player/PlayerAssets.h"
#include "content/player/PlayerContent.h"
#include "game/ads/AdsAssets.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/LevelAssets.h"
#include "game/meta/MetaAssetTypes.h"
#include "game/persistence/UAParams.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/audio/AudioSynth.h"
#include "game/meta/CharacterType.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/player/PlayerCharacterType.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/host/DesktopHost.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

using namespace engine;

namespace {

// Starts a picture from a reset engine and a new scene with sky, sun, ground and camera. Call it
// before creating anything for the picture, since objects belong to the scene made here.
void FreshStage(const Vector3& cameraAt, const Vector3& lookAt, float fov = 40.f) {
    Engine::Get().ResetAll();
    World::Get().SetActiveScene(World::Get().CreateScene("Sheet", 1));
    // Repeated after each reset, because the registration in main came before it.
    content::RegisterLayers();
    RenderSettings::Reset();
    RenderSettings::skybox = std::make_shared<Material>();
    RenderSettings::skybox->shader = "Sky";
    RenderSettings::skybox->SetColor("_SkyTint", Color(0.35f, 0.65f, 1.f));
    RenderSettings::skybox->SetColor("_GroundColor", Color(0.85f, 0.93f, 1.f));
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto ground = std::make_shared<Material>();
    ground->SetColorMain(Color(0.55f, 0.6f, 0.66f));
    auto* g = GameObject::Create("Ground");
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Plane({200, 200}, 4);
    r->SetMaterial(ground);
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition(cameraAt);
    cam->transform()->LookAt(lookAt);
    cam->AddComponent<Camera>()->fieldOfView = fov;
}

// Advances the scene before capturing, so animations reach a pose worth seeing; the capture comes
// before Present, while the drawn frame is still in the back buffer.
bool Shoot(DesktopHost& host, const std::string& file, int frames) {
    for (int i = 0; i < frames; ++i) host.RunFrame(1.0 / 60);
    bool ok = host.CaptureScreenshot(file);
    host.Present();
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.c_str());
    return ok;
}

// Writes two pictures per monster, for example monster_Zilla.png and monster_Zilla_run.png, each
// on its own stage with its own copy of the skin.
void MonsterSheet(DesktopHost& host, const std::string& dir, game::CharacterType* c) {
    // Front (standing) and from behind as the run camera sees it (running).
    for (bool running : {false, true}) {
        // Portrait like the phone: the forms stand in a row going away from the camera.
        FreshStage({14.f, 8.f, 36.f}, {-1.2f, 3.6f, 0.f}, 40.f);
        GameObject* copy = Instantiate(c->Skin());
        auto* skin = copy->GetComponent<game::PlayerCharacterType>();
        // Across the view, smallest nearest the left edge.
        const Vector3 spots[3] = {{5.6f, 0, -2.2f}, {0.3f, 0, 0.f}, {-6.6f, 0, 2.9f}};
        for (int i = 0; i < 3; ++i) {
            GameObject* form = skin->characterEvolutionTypes[static_cast<size_t>(i)]->gameObject();
            // A fresh copy shows only its first form, so the other two have to be switched on to
            // stand beside it.
            form->SetActive(true);
            form->transform()->SetLocalPosition(spots[i]);
            form->transform()->SetLocalEulerAngles({0, running ? 200.f : 40.f, 0});
            if (running) form->GetComponent<Animator>()->SetBool("Running", true);
        }
        // At 60 frames a second, 47 frames catch the run about 0.78 s in; a standing form needs
        // only 20.
        Shoot(host, dir + "/monster_" + c->name + (running ? "_run" : "") + ".png", running ? 47 : 20);
    }
}

// Builds the bodies straight from the roster, without the boss and its cameras. Without a roster
// no picture is written.
void EnemySheet(DesktopHost& host, const std::string& dir) {
    auto* roster = AssetRegistry::Get().TryFind<content::EnemyRoster>("EnemyRoster");
    if (!roster) return;
    FreshStage({0, 6.f, 30.f}, {0, 3.5f, 0.f});
    // Centres the row around x = 0 with 7 units between neighbours: three kinds stand at -7, 0 and
    // 7.
    float x = -static_cast<float>(roster->kinds.size() - 1) * 3.5f;
    for (const auto& kind : roster->kinds) {
        content::BuiltBody body = content::BuildMonsterBody(kind.body, kind.name, nullptr, {0.82f, 0.78f, 0.84f, 1.f});
        // The animator has to be added before the trigger below can be set on it.
        content::AddMonsterAnimator(body.root);
        body.root->transform()->SetPosition({x, 0, 0});
        body.root->transform()->SetEulerAngles({0, 20, 0});
        // Puts the body in its fight stance instead of the idle pose.
        body.root->GetComponent<Animator>()->SetTrigger("Stop Attacking");
        x += 7.f;
    }
    Shoot(host, dir + "/enemies.png", 30);
}

void WeaponSheet(DesktopHost& host, const std::string& dir) {
    FreshStage({0, 2.5f, 11.f}, {0, 1.5f, 0.f});
    // Slots run from -5 in steps of 2.5, so five weapons fill the row evenly up to 5. A weapon
    // without a model takes no slot, because x moves on only after a copy is placed.
    float x = -5.f;
    for (const std::string& n : AssetRegistry::Get().DeclaredNamesOfType("UnlockableWeapon")) {
        auto* w = AssetRegistry::Get().Find<game::UnlockableWeapon>(n);
        if (!w->WeaponTemplate()) continue;
        GameObject* copy = Instantiate(w->WeaponTemplate());
        copy->transform()->SetPosition({x, 0.3f, 0});
        copy->transform()->SetEulerAngles({0, 0, 0});
        x += 2.5f;
    }
    Shoot(host, dir + "/weapons.png", 5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: player_model_sheet <output folder> [monster ...]\n");
        return 2;
    }
    std::string dir = argv[1];
    // Names after the folder limit the run to those monsters; with none given, both ends of the
    // range meet and the list stays empty.
    std::vector<std::string> only(argv + 2, argv + argc);
    SettingsStore::Open(dir + "/sheet-settings.db");
    Audio::Initialize(AudioBackendKind::Silent);
    // The asset types the player content reads (the game registers all of them the same way).
    game::RegisterDataBankAssetTypes();
    game::RegisterPersistenceAssetTypes();
    game::RegisterMetaAssetTypes();
    game::RegisterLevelAssetTypes();
    game::RegisterAdsAssetTypes();
    RegisterAnimationAssetTypes();
    AudioSynth::RegisterAssetType();
    content::RegisterPlayerAssetTypes();
    // Comes after the type registrations, which tell the registry how to build each kind of asset,
    // and before the player content that reads them.
    AssetRegistry::Get().LoadDirectory(AssetRegistry::DefaultRoot());
    game::EnableAllDataBankAssets();
    content::RegisterLayers();
    content::RegisterPlayerContent();
    DesktopHost host;
    DesktopHost::Options options;
    options.width = 540;
    options.height = 960;
    options.offscreen = true;
    options.vsync = false;
    options.paceFrames = false;
    options.resizable = false;
    if (!host.Open(options)) return 1;
    // Names must match exactly; one that fits no declared monster simply selects nothing.
    for (const std::string& n : AssetRegistry::Get().DeclaredNamesOfType("CharacterType")) {
        if (!only.empty() && std::find(only.begin(), only.end(), n) == only.end()) continue;
        MonsterSheet(host, dir, AssetRegistry::Get().Find<game::CharacterType>(n));
    }
    // The enemy and weapon sheets belong to a full run and are left out when particular monsters
    // were asked for.
    if (only.empty()) {
        EnemySheet(host, dir);
        WeaponSheet(host, dir);
    }
    host.Close();
    return 0;
}
