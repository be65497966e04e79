#include "app/Options.h"

#include "app/FilmingOptions.h"
#include "platform/sdk/ChannelOptions.h"

#include <cstdlib>
#include <sstream>

namespace app {
namespace {
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}
bool ToInt(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && !s.empty();
}
}  // namespace

std::string Usage() {
    return R"(megastomp [options]
  (no options)             play in a window (540 x 960); mouse or touch is the finger, Escape the back key
  --headless               no window and no audio device; fixed frame time, seeded random
  --frames N               stop after N frames
  --tap-at SECONDS         tap the middle of the screen at this time (repeatable)
  --autoplay               the autopilot plays
  --levels N               attempts the autopilot plays (default 1)
  --seed S                 random seed (default 1)
  --skill X                autopilot skill 0..1 (default 1)
  --tap-rate T             autopilot fight taps per second (default 6)
  --offers accept|decline|mixed   autopilot policy for unlock offers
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
)" + std::string(kFilmingUsage);
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    auto need = [&](int& i, const char* flag, std::string& value) {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], v;
        double d;
        long long n;
        bool filming = false;
        if (!ParseFilmingOption(argc, argv, i, o, filming, error)) return false;
        if (filming) continue;
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--check-assets") o.checkAssets = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--no-vsync") o.vsync = false;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--frames" || a == "--levels" || a == "--seed" || a == "--level") {
            if (!need(i, a.c_str(), v)) return false;
            if (!ToInt(v, n) || n < 0) {
                error = a + ": expected a whole number, got '" + v + "'";
                return false;
            }
            if (a == "--frames") o.frames = static_cast<int>(n);
            else if (a == "--levels") o.levels = static_cast<int>(n);
            else if (a == "--seed") o.seed = static_cast<std::uint64_t>(n);
            else {
                if (n < 1) {
                    error = "--level: levels are numbered from 1";
                    return false;
                }
                o.level = static_cast<int>(n) - 1;
            }
        } else if (a == "--tap-at" || a == "--at" || a == "--dt" || a == "--skill" || a == "--tap-rate") {
            if (!need(i, a.c_str(), v)) return false;
            if (!ToDouble(v, d) || d < 0) {
                error = a + ": expected a number of 0 or more, got '" + v + "'";
                return false;
            }
            if (a == "--tap-at") o.tapsAt.push_back(d);
            else if (a == "--at") o.screenshotAt = d;
            else if (a == "--dt") {
                if (d <= 0 || d > 0.25) {
                    error = "--dt: expected a frame time above 0 and at most 0.25 s";
                    return false;
                }
                o.frameTime = d;
            } else if (a == "--skill") o.skill = static_cast<float>(std::min(d, 1.0));
            else o.tapRate = static_cast<float>(d);
        } else if (engine::ChannelOptions::IsOption(a) || a == "--rv") {
            if (!need(i, a.c_str(), v)) return false;
            o.channelFlags.emplace_back(a == "--rv" ? "--video" : a, v);
        } else if (a == "--report" || a == "--screenshot" || a == "--capture" || a == "--data-dir" ||
                   a == "--offers" || a == "--size") {
            if (!need(i, a.c_str(), v)) return false;
            if (a == "--report") o.report = v;
            else if (a == "--screenshot") o.screenshot = v;
            else if (a == "--capture") o.captureDir = v;
            else if (a == "--data-dir") o.dataDir = v;
            else if (a == "--offers") {
                if (v != "accept" && v != "decline" && v != "mixed") {
                    error = "--offers: expected accept, decline or mixed";
                    return false;
                }
                o.offers = v;
            } else {
                int w = 0, h = 0;
                if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 90 || h < 160) {
                    error = "--size: expected WIDTHxHEIGHT, e.g. 540x960";
                    return false;
                }
                o.width = w;
                o.height = h;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace app
