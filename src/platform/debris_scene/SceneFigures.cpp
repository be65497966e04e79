/*
 * Reduces a finished run to figures and writes them out. MeasureHeights finds what lies beneath
 * each final box through a grid of footprints; SummaryLine combines its shares with step time
 * averages and percentiles, and WriteCsv stores its per-piece heights next to the raw steps. All
 * of it works on the recorded RunResult, except peak memory, which is read from the process at the
 * moment of the call.
 */
#include "platform/debris_scene/SceneFigures.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace debris_scene {

namespace {

constexpr float kCell = 1.f;  // metres: the grid the support search buckets footprints on

// x fills the upper 32 bits and z the lower. Going through uint32 keeps a negative z from
// spreading its sign bits over x: (1, -1) gives 0x1FFFFFFFF.
std::int64_t CellKey(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }

double Mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

// Takes the vector by value because nth_element reorders it. For 10 values and q = 0.95 the index
// is 9, the largest value; the cap keeps q = 1 inside the range.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

HeightFigures MeasureHeights(const std::vector<PieceBox>& shown, std::vector<float>* aboveSupport) {
    HeightFigures f;
    f.shown = static_cast<int>(shown.size());
    // Entries match shown by index, which WriteCsv relies on.
    if (aboveSupport) aboveSupport->assign(shown.size(), 0.f);
    if (shown.empty()) return f;
    std::unordered_map<std::int64_t, std::vector<int>> grid;
    // Floor, not truncation: -0.5 belongs to cell -1, while a plain cast would put it in cell 0.
    auto cellOf = [](float v) { return static_cast<int>(std::floor(v / kCell)); };
    for (int i = 0; i < f.shown; ++i) {
        const PieceBox& b = shown[static_cast<size_t>(i)];
        // A piece is entered in every cell its footprint touches: x from 0.5 to 2.2 fills cells 0,
        // 1 and 2. Two overlapping footprints therefore share at least one cell.
        for (int x = cellOf(b.min.x); x <= cellOf(b.max.x); ++x)
            for (int z = cellOf(b.min.z); z <= cellOf(b.max.z); ++z) grid[CellKey(x, z)].push_back(i);
    }
    int aboveGround = 0, aboveSupportCount = 0;
    std::vector<int> seen;
    for (int i = 0; i < f.shown; ++i) {
        const PieceBox& b = shown[static_cast<size_t>(i)];
        // Starts at the ground, so a piece with nothing beneath it is measured from y = 0.
        float support = 0.f;
        seen.clear();
        for (int x = cellOf(b.min.x); x <= cellOf(b.max.x); ++x)
            for (int z = cellOf(b.min.z); z <= cellOf(b.max.z); ++z) {
                auto it = grid.find(CellKey(x, z));
                if (it == grid.end()) continue;
                for (int j : it->second) {
                    // Pieces that share several cells turn up repeatedly; each is tested once.
                    if (j == i || std::find(seen.begin(), seen.end(), j) != seen.end()) continue;
                    seen.push_back(j);
                    const PieceBox& o = shown[static_cast<size_t>(j)];
                    // Strict comparisons: footprints that only touch along an edge give no
                    // support.
                    bool overlaps = o.min.x < b.max.x && o.max.x > b.min.x && o.min.z < b.max.z && o.max.z > b.min.z;
                    // Resting boxes press a little into each other.
                    if (overlaps && o.max.y <= b.min.y + 0.05f) support = std::max(support, o.max.y);
                }
            }
        // Can be slightly negative: a bottom at 2.98 on a top at 3.00 is within the 0.05 tolerance
        // and gives -0.02.
        float above = b.min.y - support;
        if (aboveSupport) (*aboveSupport)[static_cast<size_t>(i)] = above;
        // A piece resting high on a pile counts here but not in the line below, which picks out
        // those with a gap under them.
        aboveGround += b.min.y > kHangHeight ? 1 : 0;
        aboveSupportCount += above > kHangHeight ? 1 : 0;
    }
    f.aboveGroundShare = static_cast<double>(aboveGround) / f.shown;
    f.aboveSupportShare = static_cast<double>(aboveSupportCount) / f.shown;
    return f;
}

double PeakResidentMegabytes() {
    // Zeroed first, so a failed getrusage reports 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string SummaryLine(const Scene& scene, const RunResult& run) {
    std::vector<double> physics, frame;
    double awakeSum = 0;
    for (const StepSample& s : run.steps) {
        physics.push_back(s.physicsSeconds * 1e3);
        frame.push_back(s.frameSeconds * 1e3);
        // Sums awake bodies over steps. With 2 steps averaging 3 ms and a sum of 600, the cost per
        // awake body comes to 10 microseconds.
        awakeSum += s.awake;
    }
    // At least 1, so a run without steps gives zeros instead of dividing by zero.
    const double steps = static_cast<double>(std::max<size_t>(1, run.steps.size()));
    const double awakeMean = awakeSum / steps;
    // Cost per awake body: physics time over all steps divided by awake body-steps.
    const double perAwakeUs = awakeSum > 0 ? Mean(physics) * 1e3 * steps / awakeSum : 0;
    HeightFigures h = MeasureHeights(run.shownAtEnd);
    // snprintf cuts off a longer line rather than writing past the buffer.
    char line[1024];
    std::snprintf(
        line, sizeof line,
        "debris-scene physics=%s budget=%s ground=%s pieces=%d per_building=%d waves=%d steps=%zu "
        "physics_mean_ms=%.4f physics_p95_ms=%.4f frame_mean_ms=%.4f frame_p95_ms=%.4f peak_live=%d "
        "awake_mean=%.1f physics_us_per_awake_body=%.3f shown=%d above_ground_share=%.4f above_support_share=%.4f "
        "peak_rss_mb=%.1f checksum=%016llx",
        run.physics.c_str(), run.budget.c_str(), run.ground.c_str(), scene.settings.pieces, scene.settings.perBuilding,
        scene.waves, run.steps.size(), Mean(physics), Percentile(physics, 0.95), Mean(frame), Percentile(frame, 0.95),
        run.peakLive, awakeMean, perAwakeUs, h.shown, h.aboveGroundShare, h.aboveSupportShare, PeakResidentMegabytes(),
        static_cast<unsigned long long>(scene.checksum));
    return line;
}

bool WriteCsv(const std::string& prefix, const RunResult& run, std::string& error) {
    const std::string stepsPath = prefix + "-steps.csv", piecesPath = prefix + "-pieces.csv";
    FILE* f = std::fopen(stepsPath.c_str(), "w");
    if (!f) {
        error = "cannot write " + stepsPath;
        return false;
    }
    std::fprintf(f, "step,time_s,physics_ms,frame_ms,live,awake\n");
    for (size_t i = 0; i < run.steps.size(); ++i) {
        const StepSample& s = run.steps[i];
        // Time at the end of the step, so the first row shows one kStepSeconds and not 0.
        std::fprintf(f, "%zu,%.2f,%.4f,%.4f,%d,%d\n", i, static_cast<double>(i + 1) * kStepSeconds,
                     s.physicsSeconds * 1e3, s.frameSeconds * 1e3, s.live, s.awake);
    }
    // Buffered data may fail to reach the disk only at close. The result is kept and the second
    // file is still attempted.
    bool ok = std::fclose(f) == 0;
    std::vector<float> above;
    MeasureHeights(run.shownAtEnd, &above);
    f = std::fopen(piecesPath.c_str(), "w");
    if (!f) {
        error = "cannot write " + piecesPath;
        return false;
    }
    std::fprintf(f, "min_x,min_y,min_z,max_x,max_y,max_z,above_support\n");
    for (size_t i = 0; i < run.shownAtEnd.size(); ++i) {
        const PieceBox& b = run.shownAtEnd[i];
        std::fprintf(f, "%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f\n", b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z,
                     above[i]);
    }
    // fclose stands first so that the file is closed even when the first one failed.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot finish writing " + prefix + "-*.csv";
    return ok;
}

}  // namespace debris_scene
