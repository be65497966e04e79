// Renders the title's meta layer over the main scene to PNG files (portrait, 720 x 1280):
//   title_screen_shots <output folder>
// The offline gems popup after six hours away, the upgrade panel with an affordable and a video
// card beside the start-bigger offer, the settings sheet, the free-damage introduction of the
// second level and the rating panel of the sixth.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/Content.h"
#include "content/ui/UiContent.h"
#include "game/foundation/DataBankAssets.h"
#include "game/foundation/ScriptableData.h"
#include "game/level/GameManager.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/OfflineManager.h"
#include "game/meta/WallClock.h"
#include "game/persistence/SaveData.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/host/DesktopHost.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/SceneManager.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace {
engine::DesktopHost host;
std::string folder;
int failures = 0;

void Frames(int n) {
    for (int i = 0; i < n; ++i) host.RunFrame(1.0 / 60.0);
}

void Shot(const char* name) {
    host.RunFrame(1.0 / 60.0);
    std::string path = folder + "/" + name + ".png";
    if (host.CaptureScreenshot(path))
        std::printf("wrote %s\n", path.c_str());
    else
        ++failures;
    host.Present();
}

void Press(const char* name) {
    engine::GameObject* g = engine::World::Get().FindByName(name, false);
    if (!g) {
        std::fprintf(stderr, "no active button %s\n", name);
        ++failures;
        return;
    }
    engine::Vector2 at = g->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::FeedPointerDown(at);
    Frames(2);
    engine::Input::FeedPointerUp(at);
    Frames(2);
}

// The title of the 1-based level `n`, as a new scene load shows it.
void LoadTitle(int n) {
    game::SaveData::SetInt("Current Level", n - 1);
    engine::SceneManager::LoadSceneNow(content::kMainScene);
    Frames(90);
}

template <class T>
T* Find(const char* name) {
    return engine::AssetRegistry::Get().TryFind<T>(name);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: title_screen_shots <output folder>\n");
        return 2;
    }
    folder = argv[1];
    engine::FileSystem::CreateDirectories(folder);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("title_screen_shots." + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    engine::FileSystem::CreateDirectories((scratch / "data").string());
    engine::Application::SetPersistentDataPath((scratch / "data").string());
    engine::SettingsStore::Open((scratch / "settings.db").string());
    auto bridge =
        std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), (scratch / "data").string());
    bridge->SetVideoEnding(engine::VideoEnding::Instant);
    bridge->SetPlaqueRule({1000, 1});
    bridge->SetReadyAll();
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
    game::GameManager::OnGameLoad();

    // Six hours away, on the third level: the offline popup over the title.
    game::SaveData::SetLong(game::OfflineManager::kAppClosedTicksKey,
                            game::WallClock::NowTicks() - game::WallClock::SecondsToTicks(6 * 3600.0));
    game::SaveData::SetInt("Total Money", 25);
    LoadTitle(3);
    Shot("title_offline_popup");
    Press("OfflineClaimButton");
    // Three hit-point steps bought earlier: that card now costs more than the balance (a video).
    if (auto* hp = Find<game::IncrementalDataInt>("playerHp")) hp->SetCurrentStep(3);
    if (auto* money = Find<game::IntScriptableData>("Total Money")) money->SetValue(24);
    Frames(30);
    Shot("title_upgrades");
    Press("SettingsButton");
    Frames(30);
    Shot("title_settings");
    Press("SettingsCloseButton");

    LoadTitle(2);
    Shot("title_introduction");
    LoadTitle(6);
    Shot("title_rating");

    host.Close();
    engine::SettingsStore::Close();
    std::filesystem::remove_all(scratch);
    return failures == 0 ? 0 : 1;
}
