// bench_core: Google Benchmark's flags apply (--benchmark_filter=Tween, --benchmark_repetitions=5 ...).
#include "RatioReporter.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false, false);
    // Initialize removes the flags it recognises from argv, so whatever the next check still finds
    // is unknown and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
