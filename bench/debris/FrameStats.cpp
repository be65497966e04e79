/*
 * Reduces a run's per-frame times to nearest-rank quantiles and a maximum, each 0 for an empty
 * run, and formats seconds as milliseconds.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Ten samples at 0.5 give ceil(5) - 1 = index 4, the lower middle value.
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}
}  // namespace

double FrameStats::median() const { return Quantile(seconds, 0.5); }
double FrameStats::p95() const { return Quantile(seconds, 0.95); }
double FrameStats::max() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }

std::string Milliseconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f ms", s * 1000.0);
    return buf;
}

}  // namespace bench
