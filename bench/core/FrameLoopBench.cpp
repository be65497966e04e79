// A frame with 10,000 live components that have an Update, against a plain loop making the
// same 10,000 virtual calls. The empty frame is there for scale.
#include <memory>
#include <vector>

#include "CoreWorld.h"
#include "RatioReporter.h"
#include "platform/core/GameObject.h"
#include "platform/loop/Time.h"

namespace {
using namespace engine;

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 90.f * Time::deltaTime(); }
};

void BM_EmptyFrame(benchmark::State& state) {
    bench::FreshWorld();
    // Only the frames are timed; building and resetting the world stay outside the loop.
    for (auto _ : state) Engine::Get().Frame(bench::kFrame);
    Engine::Get().ResetAll();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTenThousandUpdates(benchmark::State& state) {
    bench::FreshWorld();
    for (int i = 0; i < bench::kCount; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    // This first frame runs before the timed loop, so the one-off work of starting 10,000
    // components does not count towards the time per iteration.
    Engine::Get().Frame(bench::kFrame);  // starts
    for (auto _ : state) Engine::Get().Frame(bench::kFrame);
    Engine::Get().ResetAll();
}
BENCHMARK(BM_FrameWithTenThousandUpdates)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopOfTenThousandUpdates(benchmark::State& state) {
    bench::FreshWorld();
    std::vector<Component*> components;
    // The objects are made the same way as in the frame benchmark, but Frame is not called here,
    // so the loop below times just the Update calls.
    for (int i = 0; i < bench::kCount; ++i)
        components.push_back(GameObject::Create("Spinner")->AddComponent<Spinner>());
    for (auto _ : state) {
        // Calling through the base pointer keeps the calls virtual, the same kind of call the
        // engine has to make.
        for (Component* c : components) c->Update();
        benchmark::ClobberMemory();
    }
    Engine::Get().ResetAll();
}
BENCHMARK(BM_PlainLoopOfTenThousandUpdates)->Unit(benchmark::kMicrosecond);

const bench::Ratio kUpdatesVsLoop("BM_FrameWithTenThousandUpdates", "BM_PlainLoopOfTenThousandUpdates");
}  // namespace
