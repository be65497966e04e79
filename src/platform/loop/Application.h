#pragma once
// Application services: frame-rate target, focus, pause and quit notifications, network
// reachability, platform and build flags, version and the per-user data folder.
#include <string>

#include "platform/core/Callback.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11 };
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Application {
public:
    static int targetFrameRate;
    static NetworkReachability internetReachability;

    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    // Running inside the authoring environment (an editor): never in the game; tests that check
    // authoring overrides stand in for it.
    static bool isEditor() { return editor_; }
    static void SetEditorForTests(bool editor) { editor_ = editor; }
    // The development (debug) build; the release build is a player build.
    static bool isDevelopmentBuild();
    static std::string version();
    static std::string identifier();
    static bool isFocused() { return focused_; }
    static bool isPaused() { return paused_; }

    // The data folder: --data-dir, else MEGASTOMP_DATA_DIR, else $XDG_DATA_HOME/megastomp,
    // else ~/.local/share/megastomp. Created on first use.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Notifications, raised by the platform (window focus, minimise, close).
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
    // Tells every component and listener that the application quits (saves flush here).
    static void NotifyQuit();
    static CallbackList<bool>& focusChanged();
    static CallbackList<bool>& pauseChanged();
    static CallbackList<>& quitting();

    // Asks the host to end the process after this frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested() { return quitRequested_; }
    static int exitCode() { return exitCode_; }
    static void ResetQuit() { quitRequested_ = false; }

    // Opens a page in the desktop browser (logged when there is none).
    static void OpenURL(const std::string& url);
    static CallbackList<const std::string&>& urlOpened();

private:
    static bool focused_, paused_, quitRequested_, editor_;
    static int exitCode_;
    static std::string dataPath_;
};

}  // namespace engine
