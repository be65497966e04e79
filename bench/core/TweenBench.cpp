// A frame with 10,000 running move tweens, against a plain loop writing the same 10,000 eased
// positions (the least any tweening must do).
#include <vector>

#include "CoreWorld.h"
#include "RatioReporter.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Shortcuts.h"

namespace {
using namespace engine;

// Needs a world set up by FreshWorld; the pointers are not valid past the ResetAll that ends the
// benchmark.
std::vector<Transform*> MakeObjects() {
    std::vector<Transform*> out;
    for (int i = 0; i < bench::kCount; ++i) out.push_back(GameObject::Create("Tweened")->transform());
    return out;
}

void BM_FrameWithTenThousandTweens(benchmark::State& state) {
    bench::FreshWorld();
    std::vector<Transform*> objects = MakeObjects();
    // Durations run from 1 to 7 s by i % 7, so the tweens do not all turn round in the same frame.
    // The endless loops keep them running however many iterations are timed.
    for (int i = 0; i < bench::kCount; ++i)
        DOMove(objects[static_cast<size_t>(i)], Vector3(static_cast<float>(i), 5, 0), 1.f + static_cast<float>(i % 7))
            .SetLoops(-1, LoopType::Yoyo);
    Engine::Get().Frame(bench::kFrame);  // start values are read
    for (auto _ : state) Engine::Get().Frame(bench::kFrame);
    // Fewer playing tweens would mean the frames did less work than the name says. The error also
    // keeps the time out of the ratios, since RatioReporter skips failed runs.
    if (DOTween::TotalPlayingTweens() != bench::kCount) state.SkipWithError("tweens stopped");
    Engine::Get().ResetAll();
}
BENCHMARK(BM_FrameWithTenThousandTweens)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopOfTenThousandEasedWrites(benchmark::State& state) {
    bench::FreshWorld();
    std::vector<Transform*> objects = MakeObjects();
    float t = 0;
    for (auto _ : state) {
        t += static_cast<float>(bench::kFrame);
        // Keeps the fraction of t, so u starts again each second: t = 2.25 gives u = 0.25.
        float u = t - static_cast<float>(static_cast<int>(t));
        // One ease value serves all the objects in a pass, so the baseline is mostly the cost of
        // the position writes.
        float e = easing::Evaluate(Ease::OutQuad, u);
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->SetPosition(Vector3(static_cast<float>(i), 5, 0) * e);
        benchmark::ClobberMemory();
    }
    Engine::Get().ResetAll();
}
BENCHMARK(BM_PlainLoopOfTenThousandEasedWrites)->Unit(benchmark::kMicrosecond);

const bench::Ratio kTweensVsLoop("BM_FrameWithTenThousandTweens", "BM_PlainLoopOfTenThousandEasedWrites");
}  // namespace
