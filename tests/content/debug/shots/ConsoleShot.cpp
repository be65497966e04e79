// Renders the debug console open over a run (720 x 1280, offscreen): console_screen_shot <file.png>
// The console belongs to development builds; this tool installs it itself so that any build can
// show what it looks like.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "content/Content.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/GameManager.h"
#include "game/persistence/SaveData.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/host/DesktopHost.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/console/ImGuiConsole.h"
#include "platform/store/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: console_screen_shot <file.png>\n");
        return 2;
    }
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // string literal. A new folder means the shot starts from empty settings.
    char folder[] = "/tmp/console_shot_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    engine::Application::SetPersistentDataPath(folder);
    engine::SettingsStore::Open();
    content::RegisterAll();
    engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
    game::EnableAllDataBankAssets();
    // Stored once the settings are open and before the boot scene loads, so the run starts on
    // level index 1.
    game::SaveData::SetInt("Current Level", 1);
    engine::Input::InstallFrameHook();
    engine::DesktopHost host;
    engine::DesktopHostOptions options;
    options.width = 720;
    options.height = 1280;
    options.offscreen = true;
    options.vsync = false;
    options.paceFrames = false;
    if (!host.Open(options) || !engine::ImGuiConsole::Install(host)) return 1;
    engine::Audio::Initialize(engine::AudioBackendKind::Silent);
    game::GameManager::OnGameLoad();
    engine::SceneManager::LoadSceneNow(content::kBootScene);
    game::SaveData::OnGameLoad();
    auto frames = [&](int n) {
        // Each frame advances by exactly 1/60 s whatever the machine's speed: 180 frames are three
        // seconds and 300 are five.
        for (int i = 0; i < n; ++i) host.RunFrame(1.0 / 60.0);
    };
    frames(180);
    // Schedules a tap at the centre of the 720 x 1280 screen, a tenth of a second ahead, so it
    // falls within the frames run next and starts the run.
    engine::Input::ScriptTap(engine::Time::realtimeSinceStartup() + 0.1, engine::Vector2(360, 640));
    frames(300);  // five seconds into the run
    engine::DebugConsole::SetOpen(true);
    // A few frames let the console appear in the picture before it is captured.
    frames(3);
    const bool ok = host.CaptureScreenshot(argv[1]);
    host.Present();
    std::printf("%s %s (game time scale %.1f while the console is open)\n", ok ? "wrote" : "failed", argv[1],
                engine::Time::timeScale());
    // The console was installed on this host, so it is removed before the host closes.
    engine::ImGuiConsole::Uninstall();
    host.Close();
    engine::SettingsStore::Close();
    return ok ? 0 : 1;
}
