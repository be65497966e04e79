/*
 * Sets up the game headlessly for the screenshot tools and drives it frame by frame. Open must
 * succeed first: it points data and settings at a scratch folder, installs the desktop channel,
 * loads the assets and opens the window. Press, TapAt, Seconds and Shot then advance the game
 * through the same host in steps of 1/60 second. Failed pictures and missing buttons add to one
 * failure count, which Close turns into the exit code.
 */
#include "ShotScene.h"

#include <cstdio>
#include <memory>

#include <unistd.h>

#include "content/Content.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/GameManager.h"
#include "game/persistence/RemoteConfigParams.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace shots {

int ShotScene::Open(int argc, char** argv, const char* tool, const ShotSetup& setup) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", tool);
        return 2;
    }
    folder_ = argv[1];
    engine::FileSystem::CreateDirectories(folder_);
    // The process id keeps two runs of the same tool apart; whatever an earlier process with that
    // id left behind is removed before use.
    scratch_ = std::filesystem::temp_directory_path() / (std::string(tool) + "." + std::to_string(getpid()));
    std::filesystem::remove_all(scratch_);
    const std::string data = (scratch_ / "data").string();
    engine::FileSystem::CreateDirectories(data);
    engine::Application::SetPersistentDataPath(data);
    engine::SettingsStore::Open((scratch_ / "settings.db").string());
    auto bridge = std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), data);
    bridge->SetVideoEnding(engine::VideoEnding::Instant);
    bridge->SetPlaqueRule({1000, 1});  // no plaques over the screens in the pictures
    if (setup.allAdsReady) bridge->SetReadyAll();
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
    if (!host_.Open(o)) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    if (setup.weaponsOn) {
        engine::Application::SetEditorForTests(true);
        // Adds a configuration only when the loaded assets brought none; the registry then owns
        // it.
        if (!game::RemoteConfigParams::Instance())
            engine::AssetRegistry::Get().Add("Config/RemoteConfigParams", std::make_unique<game::RemoteConfigParams>());
        if (auto* config = game::RemoteConfigParams::Instance()) {
            config->overrideUseWeapons = true;
            config->useWeapons = true;
        }
    }
    game::GameManager::OnGameLoad();
    return 0;
}

int ShotScene::Close() {
    // The store is closed before the folder holding its file is deleted.
    host_.Close();
    engine::SettingsStore::Close();
    std::filesystem::remove_all(scratch_);
    return failures_ == 0 ? 0 : 1;
}

void ShotScene::Frames(int n) {
    for (int i = 0; i < n; ++i) host_.RunFrame(1.0 / 60.0);
}

// The cast truncates, so adding 0.5 rounds to the nearest frame: 0.4 s gives 24.5, hence 24
// frames.
void ShotScene::Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

void ShotScene::Shot(const char* name) {
    // Captures between drawing and Present, because a GL back buffer's content is undefined once
    // it has been swapped.
    host_.RunFrame(1.0 / 60.0);
    std::string path = folder_ + "/" + name + ".png";
    if (host_.CaptureScreenshot(path))
        std::printf("wrote %s\n", path.c_str());
    else
        ++failures_;
    host_.Present();
}

void ShotScene::TapAt(engine::Vector2 at) {
    engine::Input::FeedPointerDown(at);
    Frames(2);
    engine::Input::FeedPointerUp(at);
    Frames(2);
}

void ShotScene::Press(const char* name) {
    // A missing button doesn't stop the run: later pictures are still taken, but Close returns 1.
    engine::GameObject* g = engine::World::Get().FindByName(name, false);
    if (!g) {
        std::fprintf(stderr, "no active button %s\n", name);
        ++failures_;
        return;
    }
    TapAt(g->GetComponent<engine::RectTransform>()->screenRect().center());
}

}  // namespace shots
