// bench_level_render [--level N] [--seed S]
// Plays one attempt of level N (default: the one with the most buildings) in a window (the
// offscreen driver when there is no display) with the autopilot, on the fixed frame time and
// as fast as it draws, and reports what the renderer submitted:
//   - the busiest frame (most draw calls): draws, triangles, instances, prepare and submit time,
//   - median and p95 over the attempt of draw calls, prepare time and submit time.
// Prepare is the renderer's own CPU work (gathering, culling, instance data), the part a phone's
// CPU pays whatever its GPU; submit is the whole of it, driver included (with a software driver
// that includes the drawing).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../attempt/TempDirForBench.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/render/RenderStats.h"

namespace {
template <class T>
T Percentile(std::vector<T> v, double p) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}
}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    options.autoplay = true;
    options.unpaced = true;
    options.quiet = true;
    options.level = 19;
    options.levels = 1;
    options.channelFlags.push_back({"--video", "instant"});
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--level")
            options.level = v - 1;
        else if (a == "--seed")
            options.seed = static_cast<std::uint64_t>(v);
    }
    bench::TempDir data;
    options.dataDir = data.path;

    std::vector<int> draws;
    std::vector<double> prepare, submit;
    engine::RenderStats busiest;
    double busiestAt = 0;
    long long lastCounted = -1;
    engine::Engine::Get().AddHook(engine::FramePhase::EndOfFrame, 1000, [&](float) {
        // The figures of the frame drawn last; a frame with nothing drawn (loading) is skipped.
        const engine::RenderStats& s = engine::RenderStats::last();
        if (s.drawCalls == 0 || engine::Time::frameCount() == lastCounted) return;
        lastCounted = engine::Time::frameCount();
        draws.push_back(s.drawCalls);
        prepare.push_back(s.prepareMilliseconds);
        submit.push_back(s.submitMilliseconds);
        if (s.drawCalls > busiest.drawCalls) {
            busiest = s;
            busiestAt = engine::Time::time();
        }
    });

    app::GameApp game(options);
    int code = game.Run();
    if (code != 0 || draws.empty()) {
        std::fprintf(stderr, "bench_level_render: the game ended with code %d after %zu drawn frames\n", code,
                     draws.size());
        return code != 0 ? code : 1;
    }
    std::printf("\nlevel %d, %zu frames drawn\n", *options.level + 1, draws.size());
    std::printf(
        "  busiest frame (at %.1f s): %d draws, %lld triangles, %d instances, %d renderers visible, %d culled + %d "
        "copies culled\n",
        busiestAt, busiest.drawCalls, static_cast<long long>(busiest.triangles), busiest.instances,
        busiest.renderersVisible, busiest.renderersCulled, busiest.instancesCulled);
    std::printf("                             prepare %.3f ms, submit %.3f ms\n", busiest.prepareMilliseconds,
                busiest.submitMilliseconds);
    std::printf("  over the attempt, median / p95: draws %d / %d, prepare %.3f / %.3f ms, submit %.3f / %.3f ms\n",
                Percentile(draws, 0.5), Percentile(draws, 0.95), Percentile(prepare, 0.5), Percentile(prepare, 0.95),
                Percentile(submit, 0.5), Percentile(submit, 0.95));
    return 0;
}
