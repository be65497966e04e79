#pragma once
// Per-frame costs of one run, summarised.
#include <string>
#include <vector>

namespace bench {

struct FrameStats {
    std::vector<double> seconds;
    int peakBodies = 0;
    int peakAwake = 0;
    double median() const;
    double p95() const;
    double max() const;
};

std::string Milliseconds(double seconds);

}  // namespace bench
