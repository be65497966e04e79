/*
 * Carries one run of the game from parsed options to a process exit code. Run calls SetUp, which
 * seeds the random numbers, opens the settings store and loads and validates the assets, then
 * hands over to a headless or a windowed loop. Both loops load the boot scene before the save
 * data, count frames in frames_ and ask Finished after a frame whether to stop. Afterwards the
 * input log is completed, and ShutDown saves before it closes the store.
 */
#include "app/GameApp.h"

#include "app/Autopilot.h"
#include "app/StopSignals.h"
#include "app/FramingProbe.h"
#include "app/FilmingOptions.h"
#include "app/InputReplay.h"
#include "app/LifecycleOptions.h"
#include "app/Recording.h"
#include "app/TuningReload.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "content/AssetValidation.h"
#include "content/Content.h"
#include "game/foundation/DataBankAssets.h"
#include "game/foundation/LevelTransition.h"
#include "game/level/GameManager.h"
#include "game/persistence/SaveData.h"
#include "platform/audio/Audio.h"
#include "platform/core/AssetIndex.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/host/DesktopHost.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/Engine.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"
#include "platform/render/RenderPipeline.h"
#include "platform/sdk/ChannelOptions.h"
#include "platform/sdk/console/ImGuiConsole.h"
#include "platform/sdk/overlay/ChannelOverlay.h"
#include "platform/store/SettingsStore.h"
#include "game/meta/OfflineManager.h"
#include "game/meta/WallClock.h"

namespace app {

using engine::Debug;

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

// The order matters: the data folder is set before the settings store opens, and the replay log is
// read before the seed is used because it may replace the seed, frame time and level. On failure,
// usageError_ separates a bad command-line value (exit code 2) from bad assets (exit code 1).
bool GameApp::SetUp(std::string& error) {
    if (options_.quiet) Debug::SetEcho(false, true);
    if (!options_.dataDir.empty()) engine::Application::SetPersistentDataPath(options_.dataDir);
    if (!InputReplay::Prepare(options_, error)) {
        usageError_ = true;
        return false;
    }
    engine::Random::InitState(options_.seed);
    engine::SettingsStore::Open();
    for (auto& [flag, value] : options_.channelFlags) {
        if (!engine::ChannelOptions::Apply(flag, value, &error)) {
            error = flag + ": " + error;
            usageError_ = true;
            return false;
        }
    }
    try {
        content::RegisterAll();
        engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
    } catch (const std::exception& e) {
        error = std::string("the assets are not sound: ") + e.what();
        return false;
    }
    // Validated before anything is built: a game on broken data would boot into a scene it
    // cannot play. --check-assets reports the same list and stops there.
    // --check-assets always runs every check; a start may trust a recorded pass of the level checks.
    assetErrors_ = content::ValidateAssets(options_.checkAssets ? std::string() : engine::AssetRegistry::DefaultRoot());
    // Returns before the error list is judged, because CheckAssets prints the stored list and
    // turns it into the exit code.
    if (options_.checkAssets) return true;
    if (!assetErrors_.empty()) {
        for (const std::string& e : assetErrors_) std::fprintf(stderr, "asset error: %s\n", e.c_str());
        error =
            fmt::format("the assets are not sound ({0} error(s) above); the game does not start", assetErrors_.size());
        return false;
    }
    // The checks build content, which may draw random numbers: the run starts from the seed.
    engine::Random::InitState(options_.seed);
    try {
        game::EnableAllDataBankAssets();
    } catch (const std::exception& e) {
        error = std::string("the assets are not sound: ") + e.what();
        return false;
    }
    if (options_.level) game::SaveData::SetInt("Current Level", *options_.level);
    // Backdates the stored closing time so that the game sees an absence: 2 hours becomes 2 * 3600
    // = 7200 seconds, turned into ticks and taken off the current clock.
    if (options_.offlineHours)
        game::SaveData::SetLong(
            game::OfflineManager::kAppClosedTicksKey,
            game::WallClock::NowTicks() - game::WallClock::SecondsToTicks(*options_.offlineHours * 3600.0));
    engine::Input::InstallFrameHook();
    InputReplay::Install();
    return true;
}

// Works on a copy of the list from SetUp and adds the index mismatches, so both kinds of error end
// up in one report.
int GameApp::CheckAssets() {
    std::vector<std::string> errors = assetErrors_;
    // The index the game lists folders from must match the folder it describes.
    for (std::string& e : engine::asset_index::CompareWithDisk(engine::AssetRegistry::DefaultRoot()))
        errors.push_back(std::move(e));
    for (const std::string& e : errors) std::fprintf(stderr, "asset error: %s\n", e.c_str());
    size_t count = engine::AssetRegistry::Get().DeclaredNames().size();
    if (errors.empty())
        std::printf("All %zu assets are sound.\n", count);
    else
        std::printf("%zu asset error(s) among %zu assets.\n", errors.size(), count);
    return errors.empty() ? 0 : 1;
}

// Shared by both loops. A negative frame limit means no limit; a limit of 0 still lets one frame
// run, because the loops ask only after a frame.
bool GameApp::Finished() const {
    if (engine::Application::quitRequested() || StopSignals::Received()) return true;
    if (options_.autoplay && autopilot_ && autopilot_->Finished()) return true;
    if (options_.frames >= 0 && frames_ >= options_.frames) return true;
    if (InputReplay::Finished()) return true;
    return false;
}

// frames_ goes up before Finished looks at it, so a limit of 600 stops after exactly 600 frames.
// RunWindowed does not come through here and counts its own frames.
bool GameApp::Step(double dt) {
    engine::Engine::Get().Frame(dt);
    ++frames_;
    return !Finished();
}

int GameApp::RunHeadless() {
    engine::Audio::Initialize(engine::AudioBackendKind::Silent);
    for (double t : options_.tapsAt) engine::Input::ScriptTap(t, engine::Vector2(270, 480));
    game::GameManager::OnGameLoad();
    engine::SceneManager::LoadSceneNow(content::kBootScene);
    game::SaveData::OnGameLoad();
    ApplyLifecycleOptionsAfterLoad(options_);
    ApplyDebugOptionsAfterFirstScene(options_);
    // The channel's full-screen ads take the taps under them here as in a window.
    engine::ChannelOverlay::Install();
    // Without a limit or an autopilot only a quit request or a signal would end the loop, hence
    // the default. A replay is not cut off here, since Prepare has already given it a large limit.
    if (options_.frames < 0 && !options_.autoplay) options_.frames = 600;
    if (options_.autoplay) StartAutopilot();
    // An autopilot run that never ends is a fault: stop after ten minutes of game time per attempt.
    const long long cap =
        options_.autoplay && options_.frames < 0
            ? static_cast<long long>(options_.levels) * static_cast<long long>(600.0 / options_.frameTime)
            : -1;
    while (Step(options_.frameTime)) {
        // A run that finishes on this very frame has already left the loop, so the cap hits only
        // one still going. At 1/60 s a frame, an attempt gets about 36,000 frames and 3 attempts
        // about 108,000. The partial summary and report are still written.
        if (cap > 0 && frames_ >= cap) {
            std::fprintf(stderr, "megastomp: the autopilot did not finish its attempts in time\n");
            FinishAutopilot();
            return 3;
        }
    }
    bool reported = !options_.autoplay || FinishAutopilot();
    if (!options_.autoplay) PrintStatus();
    // A signal outranks the report's result. The code follows the shell convention of 128 plus the
    // signal number, so SIGINT (2) gives 130.
    if (int signal = StopSignals::Received()) {
        std::fprintf(stderr, "megastomp: stopped by signal %d after frame %lld\n", signal, frames_);
        return 128 + signal;
    }
    return reported ? engine::Application::exitCode() : 1;
}

// The state a headless run ends in, for scripts and tests.
void GameApp::PrintStatus() const {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    game::GameManager* gm = game::GameManager::instance();
    auto* fade = engine::World::Get().FindObjectOfType<game::LevelTransition>();
    // Indexed by the numeric value of gameState, so the names must keep the enum's order and cover
    // all its values; a state appended there without a name here would read past the end.
    static const char* const states[] = {
        "Loading", "WaitingToStart", "FightSequence", "FinishingPunch", "BlastingThroughBuildings", "Playing", "Lost",
        "Win"};
    std::printf("status: frame %lld, time %.2f s, scene %s, state %s, fade %s\n", frames_, engine::Time::time(),
                scene ? scene->name().c_str() : "-", gm ? states[static_cast<int>(gm->gameState)] : "-",
                !fade                        ? "-"
                : fade->IsInState("Hidden")  ? "uncovered"
                : fade->IsInState("Visible") ? "covered"
                                             : "moving");
}

// Also serves --headless runs that ask for a screenshot, captures or a video, which is why
// options_.headless is still looked at below.
int GameApp::RunWindowed() {
    engine::DesktopHost host;
    engine::DesktopHostOptions hostOptions;
    hostOptions.width = options_.width;
    hostOptions.height = options_.height;
    // Screenshots and captures run on the fixed frame time, like headless runs, so they are
    // reproducible, and as fast as the machine draws; a person playing gets real time.
    const bool recording = !options_.record.empty();
    const bool fixedTime = !options_.screenshot.empty() || !options_.captureDir.empty() || options_.unpaced ||
                           recording || InputReplay::Active();
    // A recording runs on the video's frame time; a person recording their own play gets it paced.
    if (recording) options_.frameTime = 1.0 / options_.recordFps;
    hostOptions.vsync = options_.vsync && !fixedTime;
    // Fixed time normally runs unpaced. The exception is a person at the window while a video or
    // input log is in use: the step stays fixed but frames are paced. With --headless or
    // --autoplay nobody is playing, so pacing stays off.
    hostOptions.paceFrames =
        !fixedTime || ((recording || InputReplay::Active()) && !options_.headless && !options_.autoplay);
    // Screenshots and captures also work without a display server.
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. A real-time run is not moved offscreen even without a
    // display.
    hostOptions.offscreen = fixedTime && !(display && *display);
    if (!host.Open(hostOptions)) {
        std::fprintf(stderr, "megastomp: no window could be opened (try --headless)\n");
        return 1;
    }
    engine::Audio::Initialize(fixedTime ? engine::AudioBackendKind::Silent : engine::AudioBackendKind::Auto);
    // The debug console and live tuning exist only in development builds.
    std::unique_ptr<TuningReload> tuning;
    if (engine::Application::isDevelopmentBuild()) {
        engine::ImGuiConsole::Install(host);
        tuning = std::make_unique<TuningReload>(engine::AssetRegistry::DefaultRoot());
    }
    std::unique_ptr<Recording> recorder;
    if (recording) {
        std::string error;
        recorder = std::make_unique<Recording>(options_.record, options_.recordFps, options_.quiet);
        if (!recorder->Prepare(error)) {
            std::fprintf(stderr, "megastomp: %s\n", error.c_str());
            return 1;
        }
    }
    for (double t : options_.tapsAt) engine::Input::ScriptTap(t, engine::Vector2(270, 480));
    game::GameManager::OnGameLoad();
    engine::SceneManager::LoadSceneNow(content::kBootScene);
    game::SaveData::OnGameLoad();
    ApplyLifecycleOptionsAfterLoad(options_);
    ApplyDebugOptionsAfterFirstScene(options_);
    // The desktop channel simulation's own screens (videos, plaque ads, banner, exit dialog).
    engine::ChannelOverlay::Install();
    if (options_.autoplay) StartAutopilot();
    int code = 0;
    // With a screenshot due at 10 s, drawing stays paused while the clock is below 9.5 s. Captures
    // are taken between running the frame and presenting it, and a failed one sets code to 1,
    // which ends the loop at the bottom.
    for (;;) {
        // A screenshot draws only its last half second (motion blur and fades need a few frames).
        if (!options_.screenshot.empty())
            engine::RenderPipeline::SetPaused(engine::Time::time() + 0.5 < options_.screenshotAt);
        // Resetting the time to -1 makes this happen once. The 1e-9 absorbs rounding in summed
        // frame times, so a clock a hair under the target does not cost an extra frame.
        if (options_.loseGlContextAt >= 0 && engine::Time::time() + 1e-9 >= options_.loseGlContextAt) {
            options_.loseGlContextAt = -1;
            host.LoseGlContext();
        }
        bool more = fixedTime ? host.RunFrame(options_.frameTime) : host.RunFrame();
        ++frames_;
        if (!options_.captureDir.empty()) {
            std::string file = fmt::format("{0}/frame_{1:05d}.png", options_.captureDir, frames_);
            if (!host.CaptureScreenshot(file)) code = 1;
        }
        if (recorder && !recorder->CaptureFrame()) code = 1;
        if (tuning) tuning->Poll();
        if (!options_.screenshot.empty() && engine::Time::time() + 1e-9 >= options_.screenshotAt) {
            if (!host.CaptureScreenshot(options_.screenshot)) {
                std::fprintf(stderr, "megastomp: cannot write %s\n", options_.screenshot.c_str());
                code = 1;
            } else {
                std::printf("wrote %s at %.2f s\n", options_.screenshot.c_str(), engine::Time::time());
            }
            break;
        }
        host.Present();
        if (!more || Finished() || code != 0) break;
    }
    // Both finishers are called even when the loop ended in an error. They can set the code to 1
    // but never clear it.
    if (options_.autoplay && !FinishAutopilot()) code = 1;
    if (recorder && !recorder->Finish()) code = 1;
    engine::ImGuiConsole::Uninstall();
    host.Close();
    return code != 0 ? code : engine::Application::exitCode();
}

// DontDestroyOnLoad keeps the holder, and with it the pilot and the framing probe, across scene
// loads, so one autopilot can play several attempts.
void GameApp::StartAutopilot() {
    auto* holder = engine::GameObject::Create("Autopilot");
    engine::World::Get().DontDestroyOnLoad(holder);
    Autopilot* pilot = holder->AddComponent<Autopilot>();
    pilot->settings.skill = options_.skill;
    pilot->settings.tapRate = options_.tapRate;
    pilot->settings.offers = options_.offers;
    pilot->settings.shop = options_.shop;
    pilot->settings.upgrades = options_.upgrades;
    pilot->settings.seed = options_.seed;
    pilot->settings.attempts = options_.levels;
    if (options_.framing) holder->AddComponent<FramingProbe>();
    autopilot_ = pilot;
}

// Returns true when there was no autopilot, so callers need not check first. The summary is
// printed before the report is written and so appears even when writing fails.
bool GameApp::FinishAutopilot() {
    Autopilot* pilot = autopilot_.get();
    if (!pilot) return true;
    std::printf("%s\n", pilot->Summary().c_str());
    if (!options_.report.empty() && !engine::FileSystem::WriteText(options_.report, pilot->ReportJson())) {
        std::fprintf(stderr, "megastomp: cannot write the report to %s\n", options_.report.c_str());
        return false;
    }
    return true;
}

// The quit notice goes first so that changes made in answer to it can still be saved, and the
// store closes last so that those writes find it open.
void GameApp::ShutDown() {
    engine::Application::NotifyQuit();
    game::SaveData::Save();
    engine::SettingsStore::Close();
}

int GameApp::Run() {
    // From the very start, so a signal during the set-up still ends the run the clean way.
    const bool headless =
        options_.headless && options_.screenshot.empty() && options_.captureDir.empty() && options_.record.empty();
    // Asking for a screenshot, captures or a video makes headless false even with --headless, and
    // such runs install no signal handlers here.
    if (headless && !options_.checkAssets) StopSignals::Install();
    std::string error;
    if (!SetUp(error)) {
        // The store was opened first: close it, so a refused start leaves no open journal behind.
        engine::SettingsStore::Close();
        std::fprintf(stderr, "megastomp: %s\n", error.c_str());
        return usageError_ ? 2 : 1;
    }
    if (options_.checkAssets) return CheckAssets();
    if (options_.debrisScene.enabled) return RunDebrisScene(options_.debrisScene);
    if (!options_.captureDir.empty()) engine::FileSystem::CreateDirectories(options_.captureDir);
    ApplyLifecycleOptionsAtStart(options_);
    int code = headless ? RunHeadless() : RunWindowed();
    // Finish stands first in the condition so that it is called after a failed run too; otherwise
    // that run's input log would not be written.
    if (!InputReplay::Finish() && code == 0) code = 1;
    ShutDown();
    if (code == 0 && DebugOptionsFailed()) code = 2;
    return code;
}

}  // namespace app
