// bench_attempt [--level N] [--seed S] [--attempts K] [--cache cold|warm] [--hud off|on]
// Plays K attempts (default 1) of level N (default: the one with the most buildings) headless
// with the autopilot, from a fresh data folder (cold: the first start ever) or one whose caches
// an earlier session of the game filled (warm: every later start), and reports:
//   - simulated seconds per wall second (the ratio against real time),
//   - the cost of a frame (median, p95, max) against the 16.7 ms a 60 Hz frame may take,
//   - with --hud on, the HUD's draw-list cost per frame (layout and batching of every canvas).
//     A headless run builds no draw list, so the attempt is timed without it by default: building
//     one every frame also evicts the game's data from the caches between frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/render/OverlayDrawList.h"
#include "TempDirForBench.h"

namespace {
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}
// An earlier session (a start and one attempt at the first level, which shows the run, the fight
// and the win screens) fills the folder's caches; everything else it wrote goes, so the attempt
// starts from a fresh save.
bool WarmCaches(const std::string& dir) {
#ifdef MEGASTOMP_BINARY
    const std::string cmd = "MEGASTOMP_HEADLESS=1 SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY
                            "' --headless --autoplay --levels 1 --quiet --data-dir '" +
                            dir + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "bench_attempt: the warming start failed\n");
        return false;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().filename() != "cache") std::filesystem::remove_all(entry.path(), ec);
    return true;
#else
    (void)dir;
    std::fprintf(stderr, "bench_attempt: this build cannot warm the caches (no game binary)\n");
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.quiet = true;
    options.level = 19;
    options.levels = 1;
    bool warm = false;
    bool hud = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--cache") warm = std::string(argv[i + 1]) == "warm";
        if (a == "--hud") hud = std::string(argv[i + 1]) == "on";
        if (a == "--level")
            options.level = v - 1;
        else if (a == "--seed")
            options.seed = static_cast<std::uint64_t>(v);
        else if (a == "--attempts")
            options.levels = v;
    }
    bench::TempDir data;
    options.dataDir = data.path;
    if (warm && !WarmCaches(data.path)) return 1;

    std::vector<double> frameMs, hudMs;
    size_t mostBatches = 0;
    Clock::time_point last = Clock::now();
    engine::OverlayDrawList list;
    engine::Engine::Get().AddHook(engine::FramePhase::EndOfFrame, 1000, [&](float) {
        Clock::time_point now = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        if (hud) {
            Clock::time_point h0 = Clock::now();
            engine::Overlay::Build(list);
            Clock::time_point h1 = Clock::now();
            hudMs.push_back(std::chrono::duration<double, std::milli>(h1 - h0).count());
            mostBatches = std::max(mostBatches, list.batches.size());
        }
        last = Clock::now();
    });

    Clock::time_point start = Clock::now();
    app::GameApp game(options);
    int code = game.Run();
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    double simulated = engine::Time::time();
    if (code != 0) {
        std::fprintf(stderr, "bench_attempt: the game ended with code %d\n", code);
        return code;
    }
    // With --hud on the bench builds a HUD draw list every frame to time it; the ratio leaves it out.
    double hudSeconds = 0;
    for (double ms : hudMs) hudSeconds += ms / 1000.0;
    std::printf("\nwhole attempt, level %d, %s cache: %.1f s simulated in %.2f s wall", *options.level + 1,
                warm ? "warm" : "cold", simulated, wall);
    if (hud) std::printf(" (%.2f s of it building HUD draw lists)", hudSeconds);
    std::printf("\n  simulated / real time        = %8.1fx   (target: at least 100x)\n",
                simulated / (wall - hudSeconds));
    std::printf(
        "  frame cost median / p95 / max = %.3f / %.3f / %.3f ms  (%.1f%% / %.1f%% of a 60 Hz frame at p50 / p95)\n",
        Percentile(frameMs, 0.5), Percentile(frameMs, 0.95), Percentile(frameMs, 1.0),
        Percentile(frameMs, 0.5) / 16.667 * 100, Percentile(frameMs, 0.95) / 16.667 * 100);
    if (hud)
        std::printf(
            "  HUD draw list median / p95    = %.3f / %.3f ms per frame (%zu vertices in the last frame; at most %zu "
            "draws)\n",
            Percentile(hudMs, 0.5), Percentile(hudMs, 0.95), list.vertices.size(), mostBatches);
    return 0;
}
