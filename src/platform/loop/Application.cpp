/*
 * Holds the process-wide application state in static members and passes focus, pause and quit on
 * to the rest of the program. Each notification goes to the World first and then to the matching
 * callback list. Quit just records the request and the exit code; telling listeners is left to
 * NotifyQuit.
 */
#include "platform/loop/Application.h"

#include <cstdlib>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

// Zero or less means no target, and FramePacer then does not wait.
int Application::targetFrameRate = -1;
NetworkReachability Application::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
bool Application::focused_ = true, Application::paused_ = false, Application::quitRequested_ = false,
     Application::editor_ = false;
int Application::exitCode_ = 0;
std::string Application::dataPath_;

bool Application::isDevelopmentBuild() {
#ifdef MEGASTOMP_DEVELOPMENT
    return true;
#else
    return false;
#endif
}

std::string Application::version() { return MEGASTOMP_VERSION; }
std::string Application::identifier() { return "com.corvane.megastomp"; }

std::string Application::persistentDataPath() {
    // The first answer is kept, so later changes to the environment have no effect. A variable set
    // to an empty text counts as unset.
    if (dataPath_.empty()) {
        if (const char* d = std::getenv("MEGASTOMP_DATA_DIR"); d && *d)
            dataPath_ = d;
        else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            dataPath_ = std::string(x) + "/megastomp";
        else if (const char* h = std::getenv("HOME"); h && *h)
            dataPath_ = std::string(h) + "/.local/share/megastomp";
        else
            dataPath_ = "./megastomp-data";
    }
    // Runs on every call, so a folder chosen through SetPersistentDataPath is created here too.
    FileSystem::CreateDirectories(dataPath_);
    return dataPath_;
}

void Application::SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

CallbackList<bool>& Application::focusChanged() {
    static CallbackList<bool> l;
    return l;
}
CallbackList<bool>& Application::pauseChanged() {
    static CallbackList<bool> l;
    return l;
}
CallbackList<>& Application::quitting() {
    static CallbackList<> l;
    return l;
}
CallbackList<const std::string&>& Application::urlOpened() {
    static CallbackList<const std::string&> l;
    return l;
}

void Application::NotifyFocus(bool hasFocus) {
    if (focused_ == hasFocus) return;
    // Set before anyone is told, so listeners already read the new value from isFocused().
    focused_ = hasFocus;
    World::Get().BroadcastFocus(hasFocus);
    focusChanged().Invoke(hasFocus);
}

void Application::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    World::Get().BroadcastPause(paused);
    pauseChanged().Invoke(paused);
}

// Has no guard against repeats, unlike focus and pause, so the caller must see to it that it is
// sent once.
void Application::NotifyQuit() {
    World::Get().BroadcastQuit();
    quitting().Invoke();
}

void Application::Quit(int code) {
    quitRequested_ = true;
    exitCode_ = code;
}

void Application::OpenURL(const std::string& url) {
    Debug::Log("Open URL: " + url);
    urlOpened().Invoke(url);
}

}  // namespace engine
