// Render submission cost of a busy city frame: instanced (one draw per mesh and material)
// against the baseline of one draw per copy, measured in the same run.
//   bench_render [--frames N] [--screenshot FILE [--look FX FY FZ TX TY TZ]]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BusyScene.h"
#include "platform/core/World.h"
#include "platform/host/DesktopHost.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderStats.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

// Times are medians over the measured frames, while stats holds the counts of the last one alone.
struct Figures {
    double prepareMs = 0, submitMs = 0, frameMs = 0;  // medians
    RenderStats stats;
};

// Works on its own copy, so the caller's samples keep their order. An even count gives the upper
// of the two middle values: 60 samples return v[30], the 31st smallest. No samples give 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Prepare: the renderer's own CPU work. Submit: the CPU time of RenderFrame, driver included
// (llvmpipe shades vertices inside the draw calls). Frame: until the GPU has finished it too.
Figures Measure(bool instancing, int frames) {
    // The switch is not put back afterwards, so frames drawn later keep the mode of the last
    // Measure call.
    RenderPipeline::SetInstancing(instancing);
    // Five untimed frames absorb first-use costs, and the glFinish after them keeps their leftover
    // GPU work out of the first sample.
    for (int i = 0; i < 5; ++i) RenderPipeline::RenderFrame();
    glFinish();
    std::vector<double> prepare, submit, frame;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        RenderPipeline::RenderFrame();
        auto t1 = Clock::now();
        // Waits for the GPU. t1 is taken before it, so submit leaves this wait out and frame
        // includes it; the next frame then starts with nothing queued.
        glFinish();
        auto t2 = Clock::now();
        submit.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        frame.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        prepare.push_back(RenderStats::last().prepareMilliseconds);
    }
    return {Median(prepare), Median(submit), Median(frame), RenderStats::last()};
}

void Print(const char* label, const Figures& f) {
    std::printf(
        "%-28s prepare %6.3f ms  submit %7.3f ms  frame %7.3f ms  draws %5d  triangles %8lld  instances %5d  visible "
        "%5d  culled %4d+%d\n",
        label, f.prepareMs, f.submitMs, f.frameMs, f.stats.drawCalls, static_cast<long long>(f.stats.triangles),
        f.stats.instances, f.stats.renderersVisible, f.stats.renderersCulled, f.stats.instancesCulled);
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 60;
    std::string screenshot;
    std::vector<float> look;
    // A flag without its full set of values is skipped silently; --look needs six numbers after
    // it.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--look") && i + 6 < argc)
            for (int k = 0; k < 6; ++k) look.push_back(static_cast<float>(std::atof(argv[++i])));
    }
    DesktopHost host;
    DesktopHost::Options options;
    // Waiting for a display refresh would hide the real cost of a frame.
    options.vsync = false;
    options.offscreen = true;
    if (!host.Open(options)) {
        std::fprintf(stderr, "no GL context: nothing to measure\n");
        return 1;
    }
    World::Get().SetActiveScene(World::Get().CreateScene("Bench", 1));
    {
        // The inner block destroys the scene before ResetAll below clears the engine.
        bench::BusyScene scene;
        // One whole engine frame runs first. Measure then calls only RenderFrame, so both modes
        // draw the same standing scene.
        Engine::Get().Frame(1.0 / 60);
        if (!screenshot.empty()) {
            if (look.size() == 6) scene.Look({look[0], look[1], look[2]}, {look[3], look[4], look[5]});
            RenderPipeline::RenderFrame();
            host.CaptureScreenshot(screenshot);
        }
        std::printf("Busy frame %dx%d on %s, %d frames each\n", host.viewport().width, host.viewport().height,
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), frames);
        Figures baseline = Measure(false, frames);
        Figures instanced = Measure(true, frames);
        Print("one draw per copy (baseline)", baseline);
        Print("instanced", instanced);
        // Below 1 means instancing is cheaper: 200 draws against 4000 print as 0.0500.
        std::printf("ratio instanced/baseline: prepare %.3f  submit %.3f  frame %.3f  draws %.4f\n",
                    instanced.prepareMs / baseline.prepareMs, instanced.submitMs / baseline.submitMs,
                    instanced.frameMs / baseline.frameMs,
                    static_cast<double>(instanced.stats.drawCalls) / std::max(1, baseline.stats.drawCalls));
    }
    Engine::Get().ResetAll();
    return 0;
}
