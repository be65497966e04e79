#pragma once
// The console report of Google Benchmark, followed by ratios of one benchmark's time per
// iteration to its baseline's, both measured in the same run. A benchmark file declares its
// pairs at namespace scope:
//   static bench::Ratio kTweens("BM_FrameWithTenThousandTweens", "BM_PlainLoopOfTenThousandWrites");
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    Ratio(std::string measured, std::string baseline);
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> secondsPerIteration_;
};

}  // namespace bench
