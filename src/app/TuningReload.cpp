/*
 * Reloads tuning assets while the game runs, on F5 or when a file's write time changes. The
 * constructor notes the time of each tuning file, Poll compares them and hands the changed names
 * to Reload, and Reload restarts the level if at least one file was accepted.
 */
#include "app/TuningReload.h"

#include <system_error>
#include <vector>

#include "game/level/GameManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/sdk/DebugConsole.h"

namespace app {
namespace {
constexpr double kCheckSeconds = 0.5;

// An unreadable file gives the default time instead of an exception, so its disappearance counts
// as one change and its return as another.
std::filesystem::file_time_type WriteTime(const std::string& path) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(path, ec);
    return ec ? std::filesystem::file_time_type{} : t;
}
}  // namespace

TuningReload::TuningReload(std::string root) : root_(std::move(root)) {
    for (const std::string& file : engine::AssetRegistry::Get().TuningFiles())
        seen_[file] = WriteTime(root_ + "/" + file);
}

void TuningReload::Poll() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F5)) {
        // An empty list stands for every tuning file.
        Reload({});
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    if (now < nextCheck_) return;
    nextCheck_ = now + kCheckSeconds;
    std::vector<std::string> changed;
    for (auto& [file, time] : seen_) {
        auto t = WriteTime(root_ + "/" + file);
        if (t != time) {
            // Stored before the reload is tried, so a file that fails is reported once and not
            // again until it is saved anew.
            time = t;
            changed.push_back(file);
        }
    }
    if (!changed.empty()) Reload(changed);
}

bool TuningReload::Reload(const std::vector<std::string>& files) {
    std::vector<std::string> list = files.empty() ? engine::AssetRegistry::Get().TuningFiles() : files;
    // One accepted file is enough for the restart, which comes once after the loop; one refused
    // file makes the result false.
    bool all = true, any = false;
    for (const std::string& file : list) {
        std::string error;
        if (engine::AssetRegistry::Get().ReloadFile(root_, file, error)) {
            any = true;
            engine::DebugConsole::ShowNotice("Reloaded " + file, false);
            engine::Debug::Log("Reloaded " + file);
        } else {
            all = false;
            engine::DebugConsole::ShowNotice("Kept the old values: " + error, true);
            engine::Debug::LogWarning("Tuning not reloaded: " + error);
        }
    }
    // The scene is built from the tuning: a restart of the level shows the new numbers.
    if (any)
        if (game::GameManager* gm = game::GameManager::instance()) gm->ReloadLevel();
    return all;
}

}  // namespace app
