// Renders the HUD and every end-of-level screen over the main scene to PNG files, to look at
// them as a player would (portrait, 720 x 1280):
//   ui_screen_shots <output folder>
// It plays the real scene: the title, the run, the fight, then opens each screen in turn.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/Content.h"
#include "content/ui/UiContent.h"
#include "platform/core/GameObject.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/player/Character_Controller.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/player/Weapon.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/AssetProgressionScreen.h"
#include "game/ui/SuperMonsterScreen.h"
#include "game/ui/WeaponUnlockScreen.h"
#include "game/ui/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/host/DesktopHost.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/Engine.h"
#include "platform/loop/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/spline/SplineFollower.h"
#include "platform/pool/Pool.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
engine::DesktopHost host;
std::string folder;
int failures = 0;

void Frames(int n) {
    for (int i = 0; i < n; ++i) host.RunFrame(1.0 / 60.0);
}
void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

void Shot(const char* name) {
    host.RunFrame(1.0 / 60.0);
    std::string path = folder + "/" + name + ".png";
    if (host.CaptureScreenshot(path))
        std::printf("wrote %s\n", path.c_str());
    else
        ++failures;
    host.Present();
}

void TapAt(engine::Vector2 at) {
    engine::Input::FeedPointerDown(at);
    Frames(2);
    engine::Input::FeedPointerUp(at);
    Frames(2);
}

void Press(const char* name) {
    engine::GameObject* g = engine::World::Get().FindByName(name, false);
    if (!g) {
        std::fprintf(stderr, "no active button %s\n", name);
        ++failures;
        return;
    }
    TapAt(g->GetComponent<engine::RectTransform>()->screenRect().center());
}

void HideScreens(game::UIManager* ui) {
    for (engine::GameObject* g :
         {ui->winScreen.get(), ui->loseScreen.get(), ui->tryScreen ? ui->tryScreen->gameObject() : nullptr,
          ui->assetProgressionScreen ? ui->assetProgressionScreen->gameObject() : nullptr,
          ui->weaponUnlockScreen ? ui->weaponUnlockScreen->gameObject() : nullptr})
        if (g) g->SetActive(false);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_screen_shots <output folder>\n");
        return 2;
    }
    folder = argv[1];
    engine::FileSystem::CreateDirectories(folder);
    // Saves and settings go to a scratch folder, so only the pictures land in the output.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("ui_screen_shots." + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    engine::FileSystem::CreateDirectories((scratch / "data").string());
    engine::Application::SetPersistentDataPath((scratch / "data").string());
    engine::SettingsStore::Open((scratch / "settings.db").string());
    auto bridge =
        std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), (scratch / "data").string());
    bridge->SetVideoEnding(engine::VideoEnding::Instant);
    bridge->SetPlaqueRule({1000, 1});  // no plaques over the screens in the pictures
    engine::ChannelSdk::Install(bridge);
    content::RegisterAll();
    engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
    game::EnableAllDataBankAssets();
    engine::Input::InstallFrameHook();
    engine::Audio::Initialize(engine::AudioBackendKind::Silent);

    engine::DesktopHost::Options o;
    o.width = 720;
    o.height = 1280;
    o.offscreen = true;
    o.vsync = false;
    o.paceFrames = false;
    if (!host.Open(o)) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    // Weapons on, as a remote configuration may switch them.
    engine::Application::SetEditorForTests(true);
    if (!game::RemoteConfigParams::Instance())
        engine::AssetRegistry::Get().Add("Config/RemoteConfigParams", std::make_unique<game::RemoteConfigParams>());
    if (auto* config = game::RemoteConfigParams::Instance()) {
        config->overrideUseWeapons = true;
        config->useWeapons = true;
    }
    game::GameManager::OnGameLoad();
    engine::SceneManager::LoadSceneNow(content::kMainScene);  // the HUD comes with the scene
    game::UIManager* ui = game::UIManager::Instance();
    if (!ui) {
        std::fprintf(stderr, "the main scene has no HUD\n");
        return 1;
    }
    game::AdvancedRewardMultiplier* bar =
        ui->winScreen ? ui->winScreen->GetComponentInChildren<game::AdvancedRewardMultiplier>(true) : nullptr;
    Seconds(1.5);
    Shot("hud_title");

    TapAt({360, 640});
    Seconds(2.5);
    Shot("hud_run");

    game::GameManager* gm = game::GameManager::instance();
    if (gm && gm->gameState == game::GameManager::GameState::Playing) {
        // A monster that ate its way to the last form, as a player's does by the end of the track.
        gm->charCon->GoToLastEvolution(true, 0.f);
        Seconds(1.0);
        // Skip to just before the end of the track, so the monster walks into the arena itself.
        for (engine::SplineFollower* f :
             {gm->charCon->splineFollower.get(), gm->characterMoveTargetSF.get(), gm->characterCamTargetSF.get()})
            if (f) f->SetPercent(0.96);
        for (int i = 0; i < 600 && gm->gameState == game::GameManager::GameState::Playing; ++i) Frames(1);
        Seconds(0.4);
        // An exchange of blows as the fight shows it (the numbers float for half a second).
        ui->HitPlayer(0.72f, ui->beginningPlayerHealth * 0.0028f);
        Frames(8);
        ui->HitEnemy(0.55f, ui->beginningEnemyHealth * 0.0045f);
        Frames(10);
        Shot("hud_fight");
        // Fast taps until the enemy's bar is nearly empty and the finishing gauge shows.
        for (int i = 0; i < 150 && gm->gameState == game::GameManager::GameState::FightSequence; ++i) {
            TapAt({360, 500});
            Seconds(0.12);
        }
        for (int i = 0; i < 4; ++i) {
            TapAt({360, 500});
            Seconds(0.1);
        }
        Shot("hud_finish");
    }
    if (gm) {
        if (gm->charCon) gm->charCon->SetDead(false);
        gm->gameState = game::GameManager::GameState::Win;
    }
    Seconds(3.0);
    ui->CloseFightUI();
    for (engine::GameObject* g : {ui->finishHimText.get(), ui->finalAttackGauge.get(), ui->brutalityText.get(),
                                  ui->upgradeProgressBarContainer.get()})
        if (g) g->SetActive(false);

    game::PlayerMetaSave* save = game::PlayerMetaSave::Instance();
    game::CharacterType* next = save ? save->NextUnlockableCharacter() : nullptr;
    if (next) next->progression.SetValue(60);
    auto* collected = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("EndFightScore");
    if (collected) collected->SetValue(24);
    ui->OpenWinScreen();
    Seconds(1.3);
    Shot("win_gauge");
    Seconds(0.5);
    Press(content::ui_names::kContinueButton);
    Seconds(0.6);
    // Mid-sweep: wait for the cursor to pass the first third on its way right.
    if (bar)
        for (int i = 0; i < 240 && !(bar->_arrowPing && bar->CursorFraction() > 0.36f); ++i) Frames(1);
    Shot("win_multiplier");

    HideScreens(ui);
    if (next) {
        next->progression.SetValue(100);
        ui->OpenAssetProgressionScreen(next, engine::Callback<>());
        Seconds(1.6);
        Shot("unlock_monster");
    }
    HideScreens(ui);
    if (save && gm && gm->charCon && gm->charCon->weapon) {
        gm->charCon->weapon->SetWeaponData(save->NextUnlockableWeapon());
        ui->OpenWeaponUnlockScreen();
        Seconds(1.4);
        Shot("unlock_weapon");
    }
    HideScreens(ui);
    ui->OpenLoseScreen();
    Seconds(0.8);
    Shot("lose_revive");

    HideScreens(ui);
    auto* catalogue = game::MetaAssets::Instance();
    if (catalogue) {
        ui->OpenTryScreen(catalogue->GetTryCharacter(game::UnlockableType::Land));
        Seconds(1.2);
        Shot("try_screen");
    }
    host.Close();
    engine::SettingsStore::Close();
    std::filesystem::remove_all(scratch);
    return failures == 0 ? 0 : 1;
}
