// The data bank's set-and-notify cost with 10 subscribers, against calling the same 10
// callbacks directly.
#include <vector>

#include "RatioReporter.h"
#include "game/foundation/ScriptableData.h"

namespace {

struct Subscriber {
    long long sum = 0;
    void OnValue(int v) { sum += v; }
};

void BM_DataBankSetAndNotifyTenSubscribers(benchmark::State& state) {
    game::IntScriptableData value;
    value.name = "bench.value";
    value.Enable();
    // The vector gets its full size here because the address of each element is handed out on the
    // next line; growing it later would move them.
    std::vector<Subscriber> subs(10);
    for (auto& s : subs) value.AddOnValueChange(&s, &Subscriber::OnValue);
    int v = 0;
    // The increment makes each call pass a different value from the call before: 1, 2, 3 and so
    // on.
    for (auto _ : state) value.SetValue(++v);
    benchmark::DoNotOptimize(subs[0].sum);
}
BENCHMARK(BM_DataBankSetAndNotifyTenSubscribers);

void BM_DirectCallsTenSubscribers(benchmark::State& state) {
    std::vector<Subscriber> subs(10);
    std::vector<engine::Callback<int>> calls;
    for (auto& s : subs) calls.emplace_back(&s, &Subscriber::OnValue);
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (auto& c : calls) c(v);
        // Forces the sums to be written to memory in each iteration, so the compiler cannot merge
        // the additions of several iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(subs[0].sum);
}
BENCHMARK(BM_DirectCallsTenSubscribers);

const bench::Ratio kDataBank("BM_DataBankSetAndNotifyTenSubscribers", "BM_DirectCallsTenSubscribers");

}  // namespace
