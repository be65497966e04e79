#pragma once
// The command line of megastomp.
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/DebrisSceneMode.h"

namespace app {

struct Options {
    bool headless = false;     // no window, no audio device, fixed frame time
    bool autoplay = false;     // the autopilot plays
    bool framing = false;      // the autopilot's runs report their framing
    bool checkAssets = false;  // validate every asset and exit
    bool help = false;
    int frames = -1;  // stop after this many frames (headless)
    int levels = 1;   // autopilot attempts
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    std::vector<double> tapsAt;          // scripted taps, seconds of real time after start
    std::string report;                  // autopilot JSON report
    std::optional<int> level;            // start at this level index (written to "Current Level")
    float skill = 1.f;                   // autopilot skill 0..1
    float tapRate = 6.f;                 // autopilot fight taps per second
    std::string offers = "mixed";        // autopilot: accept | decline | mixed
    std::string shop = "mixed";          // autopilot: never | always | mixed
    std::string upgrades = "mixed";      // autopilot: never | always | mixed (idle upgrades)
    std::optional<double> offlineHours;  // start as if the game had been closed this long
    std::string screenshot;              // PNG written at `screenshotAt` seconds of game time
    double screenshotAt = 0;
    std::string captureDir;  // a sequence of frames for video capture
    std::string dataDir;
    // Channel SDK simulation flags (--channel, --ads, --video, ...), applied once the data folder is known.
    std::vector<std::pair<std::string, std::string>> channelFlags;
    int width = 540, height = 960;
    bool vsync = true;
    bool quiet = false;
    bool unpaced = false;            // a window on the fixed frame time, drawn as fast as it can (benchmarks)
    DebrisSceneOptions debrisScene;  // --debris-scene and its flags
    // Filming (FilmingOptions.h): debug options by name, debug actions, the video recording.
    std::vector<std::pair<std::string, std::string>> debugValues;
    std::vector<std::string> debugActions;
    std::string record;
    int recordFps = 30;
    double openConsoleAt = -1;  // seconds of game time; -1: not opened
    std::string recordInput;    // --record-input: the input log written
    std::string replayInput;    // --replay: the input log played back
    // LifecycleOptions.h: safe-area insets, a simulated GL context loss, the frame-rate setting.
    float safeAreaTop = 0, safeAreaBottom = 0;
    double loseGlContextAt = -1;  // seconds of game time; -1: never
    int frameRate = 0;            // 60 or 30 to store as the setting; 0: leave the stored one
};

// Parses argv; on an error returns false and fills `error`.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
std::string Usage();

}  // namespace app
