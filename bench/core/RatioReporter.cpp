/*
 * Gathers benchmark times while the console report is printed, then prints the ratios of the
 * registered pairs. Ratio objects add their pairs during static initialisation, before main
 * creates the reporter. Pairs and times meet only by benchmark function name.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <utility>

namespace bench {
namespace {
// A function-local static is built on first use, so Ratio objects in other source files can
// register whatever the order of static initialisation.
std::vector<std::pair<std::string, std::string>>& Pairs() {
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}
}  // namespace

Ratio::Ratio(std::string measured, std::string baseline) {
    Pairs().emplace_back(std::move(measured), std::move(baseline));
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    // Only the function name is the key, so with repetitions the last one replaces the earlier
    // times; aggregate rows are skipped.
    for (const Run& run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
            secondsPerIteration_[run.run_name.function_name] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nRatios (time per iteration / baseline's, same run):\n");
    for (const auto& [measured, baseline] : Pairs()) {
        auto m = secondsPerIteration_.find(measured);
        auto b = secondsPerIteration_.find(baseline);
        if (m == secondsPerIteration_.end() || b == secondsPerIteration_.end() || b->second <= 0) continue;
        std::printf("  %-44s / %-40s = %7.2f  (%.1f us / %.1f us)\n", measured.c_str(), baseline.c_str(),
                    m->second / b->second, m->second * 1e6, b->second * 1e6);
    }
}

}  // namespace bench
