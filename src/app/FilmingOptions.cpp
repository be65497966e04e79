/*
 * Parses the filming and debug options and carries out the debug ones at the right moment of the
 * run. Parsing only stores text and numbers in Options. ApplyDebugOptionsAfterFirstScene then sets
 * the values at once, leaves an object behind to open the console at its time, and puts off the
 * actions until the main scene loads. Refused values and actions go through Report, whose flag
 * DebugOptionsFailed hands out.
 */
#include "app/FilmingOptions.h"

#include "app/NumberArgs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/loop/Time.h"
#include "platform/loop/SceneManager.h"
#include "platform/sdk/DebugConsole.h"

namespace app {
namespace {
// Set by Report and never cleared. Actions can still fail when the main scene loads, so the flag
// is final only at the end of the run.
bool failed = false;

// Opens the console once the run has reached a game time (before that frame is drawn).
class ConsoleOpener : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ConsoleOpener)
    double at = 0;
    void Update() override {
        // The small allowance lets a clock reading that rounding left just short still count:
        // 1.9999999999 passes for 2.
        if (engine::Time::time() + 1e-9 < at) return;
        if (engine::DebugConsole::available())
            engine::DebugConsole::SetOpen(true);
        else
            std::fprintf(stderr,
                         "megastomp: --open-console: this build has no console (development builds have one)\n");
        // The holder goes after one try, so a console that is closed again stays closed. A missing
        // console is printed directly and not through Report, so it does not count as a failure.
        engine::Object::Destroy(gameObject());
    }
};

void Report(const std::string& what, const std::string& error) {
    std::fprintf(stderr, "megastomp: %s: %s\n", what.c_str(), error.c_str());
    failed = true;
}
}  // namespace

const char* const kFilmingUsage =
    R"(filming and debugging:
  --debug KEY=VALUE        set a debug option once the first scene has loaded (repeatable), e.g. PlayerSkin=3
  --debug-action NAME      run a debug action once the main scene has loaded (repeatable), e.g. TopViewCamera
  --record FILE.mp4        record the run as an H.264 video (sound mixed in when audio is on)
  --fps N                  frames per second of the recording (default 30)
  --open-console SECONDS   open the debug console at that game time (development builds; the game then pauses)
)";

// An option that is not one of these returns true with `handled` false and leaves `i` alone. On an
// error `handled` stays true, so the caller has to look at both results.
bool ParseFilmingOption(int argc, char** argv, int& i, Options& o, bool& handled, std::string& error) {
    const std::string a = argv[i];
    handled = a == "--debug" || a == "--debug-action" || a == "--record" || a == "--fps" || a == "--open-console";
    if (!handled) return true;
    if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
    }
    const std::string v = argv[++i];
    if (a == "--debug") {
        // The first '=' splits the text, so a value may contain more of them: "A=b=c" gives key
        // "A" and value "b=c". "A=" gives an empty value, while "=3" has no key and is refused.
        const size_t eq = v.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--debug: expected KEY=VALUE, got '" + v + "'";
            return false;
        }
        o.debugValues.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--debug-action") {
        o.debugActions.push_back(v);
    } else if (a == "--open-console") {
        double at = 0;
        if (!ParseRealArg(a, v, 0, 86'400, at, error)) return false;
        o.openConsoleAt = at;
    } else if (a == "--record") {
        // At least five characters means a name before the ending, and the length test has to come
        // first: on a shorter text the subtraction would wrap round. The comparison is
        // case-sensitive, so "run.MP4" is refused.
        if (v.size() < 5 || v.substr(v.size() - 4) != ".mp4") {
            error = "--record: expected a file name ending in .mp4, got '" + v + "'";
            return false;
        }
        o.record = v;
    } else {
        long long fps = 0;
        if (!ParseWholeArg(a, v, 1, 120, fps, error)) return false;
        o.recordFps = static_cast<int>(fps);
    }
    return true;
}

void ApplyDebugOptionsAfterFirstScene(const Options& options) {
    for (const auto& [key, value] : options.debugValues) {
        std::string error;
        if (!engine::DebugConsole::SetValue(key, value, error)) Report("--debug " + key, error);
    }
    // A negative time means the option was not given; 0 is a real request and opens the console at
    // the holder's first update.
    if (options.openConsoleAt >= 0) {
        auto* holder = engine::GameObject::Create("ConsoleOpener");
        // The requested time may come after another scene has loaded, so the holder must survive
        // the change.
        engine::World::Get().DontDestroyOnLoad(holder);
        holder->AddComponent<ConsoleOpener>()->at = options.openConsoleAt;
    }
    if (options.debugActions.empty()) return;
    // Unknown names are refused now, not when (or if) the main scene loads.
    auto actions = std::make_shared<std::vector<std::string>>();
    for (const std::string& name : options.debugActions) {
        const engine::DebugOption* o = engine::DebugConsole::Find(name);
        if (o && o->type == engine::DebugOptionType::Action)
            actions->push_back(name);
        else
            Report("--debug-action " + name, "no debug action named '" + name + "'");
    }
    // The listener outlives this call, hence the shared list. It has to be added before "Main"
    // loads. Emptying the list after the first run keeps a reload of that scene from repeating the
    // actions.
    engine::SceneManager::sceneLoaded().AddListener([actions](engine::Scene* scene) {
        if (!scene || scene->name() != "Main") return;
        for (const std::string& name : *actions) {
            std::string error;
            if (!engine::DebugConsole::Invoke(name, error)) Report("--debug-action " + name, error);
        }
        actions->clear();
    });
}

bool DebugOptionsFailed() { return failed; }

}  // namespace app
