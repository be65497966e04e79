#pragma once
// What a run of the debris scene reports: per step the physics phase and whole-frame times and
// the live and awake piece counts; at the end how high every shown piece sits above the ground
// and above its support. One `key=value` summary line and CSV files, the same for every engine.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/debris_scene/SceneLayout.h"

namespace debris_scene {

struct StepSample {
    double physicsSeconds = 0;  // the physics phase: step, contacts and their callbacks, debris budget
    double frameSeconds = 0;    // the whole frame
    int live = 0;               // pieces simulated (dynamic bodies)
    int awake = 0;              // of those, not asleep
};

// A shown piece at the end: its world box.
struct PieceBox {
    glm::vec3 min{0}, max{0};
};

struct HeightFigures {
    int shown = 0;
    double aboveGroundShare = 0;   // lowest point more than kHangHeight above the ground
    double aboveSupportShare = 0;  // ... above the ground and every shown piece under it
};

// The support of a piece: the highest of the ground (y = 0) and the tops of the other pieces
// whose footprint overlaps its own and that lie below its lowest point.
HeightFigures MeasureHeights(const std::vector<PieceBox>& shown, std::vector<float>* aboveSupport = nullptr);

struct RunResult {
    std::string physics, budget, ground;
    std::vector<StepSample> steps;
    int peakLive = 0;
    std::vector<PieceBox> shownAtEnd;
};

// Peak resident memory of this process so far, in MB.
double PeakResidentMegabytes();

// The summary line: keys in a fixed order, numbers with a dot, no spaces inside values.
std::string SummaryLine(const Scene& scene, const RunResult& run);
// PREFIX-steps.csv (one row a step) and PREFIX-pieces.csv (one row a shown piece at the end);
// false with `error` set when a file cannot be written.
bool WriteCsv(const std::string& prefix, const RunResult& run, std::string& error);

}  // namespace debris_scene
