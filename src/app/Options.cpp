/*
 * Builds the usage text and turns argv into an Options value in one pass from left to right. Each
 * argument is offered to the filming, input replay and lifecycle parsers first, and what they
 * leave goes through the chain of comparisons here, with the debris scene and channel flags
 * recognised by their own modules. Values are checked as they are read, and the first error stops
 * the pass with the earlier options already stored. Rules that join several options wait until the
 * whole line has been read.
 */
#include "app/Options.h"

#include "app/NumberArgs.h"
#include "app/FilmingOptions.h"
#include "app/InputReplay.h"
#include "app/LifecycleOptions.h"
#include "platform/sdk/ChannelOptions.h"

namespace app {
namespace {
// Ranges of the numeric flags: wide enough for any real use, narrow enough that no value can
// overflow, hang the loop or allocate without bound.
constexpr long long kMaxFrames = 1'000'000'000;
// The whole-number limits also keep the casts to int in ParseOptions exact: the largest,
// 1'000'000'000 frames, is below the 2'147'483'647 a 32-bit int can hold.
constexpr long long kMaxAttempts = 100'000;
constexpr long long kMaxLevelNumber = 1'000'000;
// Also the upper bound handed to the parser for --tap-at, --at and --offline-hours.
constexpr double kMaxSeconds = 86'400;  // one day of game time
}  // namespace

// The raw string is printed exactly as it stands, line breaks included, so nothing may be noted
// inside it. The conversion to std::string below makes the rest of the chain string concatenation;
// plain character pointers cannot be added to each other.
std::string Usage() {
    return R"(megastomp [options]
  (no options)             play in a window (540 x 960); mouse or touch is the finger, Escape the back key
  --headless               no window and no audio device; fixed frame time, seeded random
  --frames N               stop after N frames
  --tap-at SECONDS         tap the middle of the screen at this time (repeatable)
  --autoplay               the autopilot plays
  --framing                with --autoplay: report the run's framing (monster size, track ahead, debris cover)
  --levels N               attempts the autopilot plays (default 1)
  --seed S                 random seed (default 1)
  --skill X                autopilot skill 0..1 (default 1)
  --tap-rate T             autopilot fight taps per second (default 6)
  --offers accept|decline|mixed   autopilot policy for unlock, try and start-bigger offers
  --shop never|always|mixed       autopilot visits to the shop before attempts (mixed: when it can afford something)
  --upgrades never|always|mixed   autopilot policy for the title's idle upgrades
  --offline-hours H        start as if the game had been closed H hours ago (the clock is not touched)
  --report FILE            write the autopilot's attempts as JSON
  --level N                start at level N (1 = the first level)
  --screenshot FILE --at SECONDS  write the frame at that game time as PNG and exit
  --capture DIR            write every frame as PNG into DIR (promotional video)
  --data-dir DIR           the folder of the settings and logs (else MEGASTOMP_DATA_DIR or the user data folder)
channel SDK simulation (also read from channel.json in the data folder):
  --channel NAME                 the channel: oppo, vivo, huawei, ...
  --ads all|none|NAME[,NAME...]  which ad placements are ready
  --ads-after SECONDS            placements load only after this much real time
  --video watch|close|instant    how rewarded videos and plaque ads end (--rv is the same)
  --video-seconds SECONDS        length of a rewarded video when watched
  --channel-exit on|off          the channel has its own exit dialog
  --plaque MIN[/EVERY]           plaque ads from level MIN, then every EVERY levels
  --dt SECONDS             headless frame time (default 1/60)
  --size WxH               window size
  --no-vsync               do not wait for the display
  --check-assets           load and validate every asset; exit 0 only when all are sound
  --quiet                  fewer log lines
  --headless --debris-scene [--pieces N] [--per-building N] [--wave-every S] [--seconds S]
         [--physics game|reference] [--budget game|none|cap=N] [--ground box] [--out PREFIX]
                           the debris benchmark scene: a key=value summary line, CSV files with --out
)" + std::string(kFilmingUsage) +
           kInputReplayUsage + kLifecycleUsage;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Fetches the value of the option at i and moves i onto it, so the loop does not read the
    // value as an option next. The value is taken whatever it looks like: "--report --quiet"
    // stores "--quiet" as the report name. An option that ends the line has no value and is an
    // error.
    auto need = [&](int& i, const char* flag, std::string& value) {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    };
    // Repeated single-value options overwrite, so the last one wins, while taps and channel flags
    // add up. --help does not end the loop: a bad argument after it is still an error.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], v;
        double d;
        long long n;
        // Despite its name this is the handled flag of all three parsers below; each call is
        // reached only while it is still false. A false return means an error, and a handled
        // option skips the chain of comparisons, which would otherwise report it as unknown.
        bool filming = false;
        if (!ParseFilmingOption(argc, argv, i, o, filming, error)) return false;
        if (filming) continue;
        if (!ParseInputReplayOption(argc, argv, i, o, filming, error)) return false;
        if (filming) continue;
        if (!ParseLifecycleOption(argc, argv, i, o, filming, error)) return false;
        if (filming) continue;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--framing")
            o.framing = true;
        else if (a == "--check-assets")
            o.checkAssets = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--no-vsync")
            o.vsync = false;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--frames" || a == "--levels" || a == "--level") {
            if (!need(i, a.c_str(), v)) return false;
            // All three share one parser and differ in their limits: --frames may be 0, the other
            // two start at 1. The range test runs on the long long, before the casts below. The
            // level is counted from 1 on the command line and stored from 0, so "--level 1"
            // becomes index 0.
            long long max = a == "--frames" ? kMaxFrames : a == "--levels" ? kMaxAttempts : kMaxLevelNumber;
            if (!ParseWholeArg(a, v, a == "--frames" ? 0 : 1, max, n, error)) return false;
            if (a == "--frames")
                o.frames = static_cast<int>(n);
            else if (a == "--levels")
                o.levels = static_cast<int>(n);
            else
                o.level = static_cast<int>(n) - 1;
        } else if (a == "--seed") {
            // The seed is parsed straight into the options because it may use the full 64 bits,
            // which the signed n could not hold.
            if (!need(i, a.c_str(), v) || !ParseSeedArg(a, v, o.seed, error)) return false;
        } else if (a == "--tap-at" || a == "--at" || a == "--dt" || a == "--skill" || a == "--tap-rate" ||
                   a == "--offline-hours") {
            if (!need(i, a.c_str(), v)) return false;
            // Lower limits: a frame time or tap rate of 0 is refused, while times, skill and hours
            // may be 0.
            double min = a == "--dt" ? 0.001 : a == "--tap-rate" ? 0.1 : 0.0;
            // Upper limits, so --dt runs from 0.001 to 0.25, --skill from 0 to 1 and --tap-rate
            // from 0.1 to 100. Hours away are cut once more when stored: 10000 passes here and is
            // kept as 8760, which is 365 days. A new option in this group needs its case here and
            // in the assignments below, whose last branch takes whatever is left as the tap rate.
            double max = a == "--dt" ? 0.25 : a == "--skill" ? 1.0 : a == "--tap-rate" ? 100.0 : kMaxSeconds;
            if (!ParseRealArg(a, v, min, max, d, error)) return false;
            if (a == "--tap-at")
                o.tapsAt.push_back(d);
            else if (a == "--at")
                o.screenshotAt = d;
            else if (a == "--dt")
                o.frameTime = d;
            else if (a == "--skill")
                o.skill = static_cast<float>(d);
            else if (a == "--offline-hours")
                o.offlineHours = std::min(d, 24.0 * 365);
            else
                o.tapRate = static_cast<float>(d);
        } else if (IsDebrisSceneFlag(a)) {
            // The debris parser gets argv and i itself instead of a value from need, as its flags
            // differ in whether they carry one.
            if (!ParseDebrisSceneFlag(argc, argv, i, o.debrisScene, error)) return false;
        } else if (engine::ChannelOptions::IsOption(a) || a == "--rv") {
            if (!need(i, a.c_str(), v)) return false;
            // Kept as text in the order given, with --rv stored under the name --video so that
            // later code has one spelling to handle.
            o.channelFlags.emplace_back(a == "--rv" ? "--video" : a, v);
        } else if (a == "--report" || a == "--screenshot" || a == "--capture" || a == "--data-dir" || a == "--offers" ||
                   a == "--shop" || a == "--upgrades" || a == "--size") {
            // Every option of this group takes a value. The last branch below has no name test: it
            // is reached for --size alone, so an option added to the condition above needs its own
            // branch before it.
            if (!need(i, a.c_str(), v)) return false;
            if (a == "--report")
                o.report = v;
            else if (a == "--screenshot")
                o.screenshot = v;
            else if (a == "--capture")
                o.captureDir = v;
            else if (a == "--data-dir") {
                // An empty folder would silently mean the player's real one.
                if (v.empty()) {
                    error = "--data-dir: expected a folder, got an empty value";
                    return false;
                }
                o.dataDir = v;
            } else if (a == "--offers") {
                // The three policy options are matched exactly, capitals included, and a refused
                // word leaves the earlier setting in place.
                if (v != "accept" && v != "decline" && v != "mixed") {
                    error = "--offers: expected accept, decline or mixed";
                    return false;
                }
                o.offers = v;
            } else if (a == "--upgrades") {
                if (v != "never" && v != "always" && v != "mixed") {
                    error = "--upgrades: expected never, always or mixed";
                    return false;
                }
                o.upgrades = v;
            } else if (a == "--shop") {
                if (v != "never" && v != "always" && v != "mixed") {
                    error = "--shop: expected never, always or mixed";
                    return false;
                }
                o.shop = v;
            } else if (!ParseSizeArg(a, v, 90, 160, 8192, o.width, o.height, error)) {
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Tested after the loop so that the order on the command line does not matter: --headless may
    // come before or after --debris-scene.
    if (o.debrisScene.enabled && !o.headless) {
        error = "--debris-scene runs headless: add --headless";
        return false;
    }
    // The scene's settings are checked as a whole only when the scene was asked for; otherwise
    // parsing has succeeded.
    return !o.debrisScene.enabled || ValidateDebrisScene(o.debrisScene, error);
}

}  // namespace app
