// bench_debris: the simulation cost per 60 Hz frame of buildings smashed by the monster, with the
// debris budget (the engine as the game runs it) and, in the same run, the same smash with every
// piece left live in plain Bullet: once with the engine's sleep settings (the only difference is
// then the budget) and once with Bullet's stock sleeping. Two scenes: a synthetic street, and the
// heaviest authored level played from the start to the end of its track with the monster
// steering into every building. Each is run --repeat times, alternating, and the median run's
// figures are shown. Prints the figures and the ratios; it asserts nothing about time.
//   bench_debris [--repeat N] [--buildings N] [--pieces-y N] [--speed M_PER_S] [--radius M]
//                [--behind M] [--retire-behind M] [--freeze-below M_PER_S] [--budget-only]
//                [--street-only | --level-only] [--level N (1-based; default the heaviest)]
//                [--cap N] [--max-live-seconds S]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AllLiveBaseline.h"
#include "FrameStats.h"
#include "LevelAllLive.h"
#include "LevelSmash.h"
#include "Street.h"
#include "content/world/WorldContentAssets.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/destruction/DebrisBudget.h"
#include "platform/destruction/StaticInstanceBatches.h"
#include "platform/loop/Engine.h"
#include "platform/physics/PhysicsWorld.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The settings of one invocation, shared by both scenes; the initial values apply where no flag is
// given.
struct Run {
    bench::StreetParams street;
    float speed = 20.f;
    float radius = 8.f;
    float startZ = -20.f;
    float settleSeconds = 3.f;
    int repeat = 3;
    bool budgetOnly = false;
    bool streetScene = true, levelScene = true;
    int levelNumber = 0;       // 1-based; 0: the heaviest
    bool budgetFlags = false;  // budget settings given on the command line (else the level uses the game's)
    DebrisBudgetSettings budget;

    // Time for the monster to reach its stopping point 40 m past the street, plus the settling
    // time. A 300 m street at 20 m/s from z = -20 takes 18 s, and with 3 s to settle that is about
    // 1260 frames. The speed must be above zero.
    int frames() const {
        double travel = (street.length + 40.f - startZ) / speed;
        return static_cast<int>((travel + settleSeconds) / kFrame);
    }
    // The position at the end of the given frame: with the defaults, frame 59 is one second in and
    // gives z = 0. The limit holds the monster still while the debris settles.
    float MonsterZ(int frame) const {
        float z = startZ + speed * static_cast<float>((frame + 1) * kFrame);
        return std::min(z, street.length + 40.f);
    }
};

// Counts copied out of the engine's singletons at the end of a run, because RunBudgeted resets the
// engine before it returns.
struct BudgetOutcome {
    int peakLive = 0, frozen = 0, hidden = 0;
    long long frozenAtRest = 0, retiredByCap = 0;
    size_t batches = 0;
};

// Plays the street once in the real engine and returns the time of each frame. The engine is reset
// before and after, so repeats do not inherit objects and the plain Bullet runs in between are not
// measured beside a populated world.
bench::FrameStats RunBudgeted(const Run& run, BudgetOutcome& out) {
    Engine::Get().ResetAll();
    World::Get().SetActiveScene(World::Get().CreateScene("Street", 1));
    bench::StreetLayers layers = bench::SetUpStreetLayers();
    bench::BuildGround(run.street.length);
    bench::BuildStreet(run.street, layers);
    GameObject* monster = bench::BuildMonster(run.radius, {0, run.radius, run.startZ}, layers);
    DebrisBudget& budget = DebrisBudget::Get();
    budget.settings = run.budget;
    // The budget follows the monster's transform, which the loop below moves each frame.
    budget.SetTrackedPoint(monster->transform());
    bench::FrameStats stats;
    stats.seconds.reserve(static_cast<size_t>(run.frames()));
    for (int f = 0; f < run.frames(); ++f) {
        // The move comes before the clock starts, so only the engine's frame is timed, and that
        // frame already sees the new position.
        monster->transform()->SetPosition({0, run.radius, run.MonsterZ(f)});
        auto t0 = Clock::now();
        Engine::Get().Frame(kFrame);
        stats.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        // Counted after the time is taken, so the counting does not add to the frame's cost.
        stats.peakBodies = std::max(stats.peakBodies, PhysicsWorld::Get().bodyCount());
        stats.peakAwake = std::max(stats.peakAwake, PhysicsWorld::Get().activeBodyCount());
    }
    // These must be read before the ResetAll below.
    out.peakLive = budget.peakLiveCount();
    out.frozen = budget.frozenCount();
    out.hidden = budget.hiddenCount();
    out.frozenAtRest = budget.frozenAtRest();
    out.retiredByCap = budget.retiredByCap();
    out.batches = StaticInstanceBatches::Get().activeBatchCount();
    Engine::Get().ResetAll();
    return stats;
}

// The counterpart of RunBudgeted, with the same frame count and the same monster path. The
// baseline has no body for the monster: its position only decides when a building breaks. A new
// world is built for each call, outside the timed part.
bench::FrameStats RunAllLive(const Run& run, const bench::AllLiveBaseline::Sleep& sleep) {
    bench::AllLiveBaseline baseline(run.street, run.radius, sleep);
    bench::FrameStats stats;
    stats.seconds.reserve(static_cast<size_t>(run.frames()));
    for (int f = 0; f < run.frames(); ++f) {
        auto t0 = Clock::now();
        baseline.Frame(kFrame, run.MonsterZ(f));
        stats.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        stats.peakBodies = std::max(stats.peakBodies, baseline.bodyCount());
        stats.peakAwake = std::max(stats.peakAwake, baseline.awakeCount());
    }
    return stats;
}

// The run whose p95 is the median of the runs.
const bench::FrameStats& MedianRun(std::vector<bench::FrameStats>& runs) {
    // Sorts the caller's vector and returns a reference into it, so the vector must not be empty
    // and must stay unchanged while the result is in use. An even count takes the upper middle: of
    // four runs, the third.
    std::sort(runs.begin(), runs.end(),
              [](const bench::FrameStats& a, const bench::FrameStats& b) { return a.p95() < b.p95(); });
    return runs[runs.size() / 2];
}

void PrintRow(const char* name, const bench::FrameStats& s) {
    std::printf("  %-34s median %-10s p95 %-10s max %-10s peak bodies %5d (awake %d)\n", name,
                bench::Milliseconds(s.median()).c_str(), bench::Milliseconds(s.p95()).c_str(),
                bench::Milliseconds(s.max()).c_str(), s.peakBodies, s.peakAwake);
}

float FloatArg(const char* text) { return static_cast<float>(std::atof(text)); }

// Times are in seconds, so 0.002 stands for 2 ms. With p95 at 12 ms all live and 2 ms budgeted the
// ratio is 6 and that target is met. A missed target is only printed and does not change the exit
// code.
void PrintTargets(const bench::FrameStats& budget, const bench::FrameStats& allLive) {
    // A zero divisor gives 0, which reads as a missed target rather than an infinite gain.
    auto ratio = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    std::printf("  targets: median < 2 ms %s, p95 < 4 ms %s, p95 at least 5x cheaper than all live (same sleep) %s\n",
                budget.median() < 0.002 ? "met" : "MISSED", budget.p95() < 0.004 ? "met" : "MISSED",
                ratio(allLive.p95(), budget.p95()) >= 5.0 ? "met" : "MISSED");
}

// Runs the street scene and prints its report. Each variant has its own list of runs, and the
// median is picked from each list separately.
int RunStreet(Run& run) {
    const auto& s = run.street;
    int pieces = s.piecesX * s.piecesY * s.piecesZ;
    std::printf(
        "Debris: %d buildings x %d pieces along %.0f m, monster capsule r=%.0f m at %.0f m/s, %d frames of 1/60 s, "
        "physics at 50 Hz, median of %d runs\n",
        s.buildings, pieces, s.length, run.radius, run.speed, run.frames(), run.repeat);

    // Default-constructed settings supply the three sleep values, so the first baseline uses the
    // same thresholds as the engine's defaults.
    const PhysicsWorld::SleepSettings engineSleep = PhysicsWorld::SleepSettings{};
    const bench::AllLiveBaseline::Sleep sameSleep{engineSleep.seconds, engineSleep.linearSpeed,
                                                  engineSleep.angularSpeed};
    std::vector<bench::FrameStats> budgeted, allLive, allLiveStock;
    BudgetOutcome outcome;
    // One run of each variant per pass spreads slow drift, such as a processor warming up, over
    // all of them instead of loading it on one.
    for (int r = 0; r < run.repeat; ++r) {
        // The outcome is overwritten in each pass, so the counts printed below come from the last
        // repeat, while the times come from the median one.
        budgeted.push_back(RunBudgeted(run, outcome));
        if (run.budgetOnly) continue;
        allLive.push_back(RunAllLive(run, sameSleep));
        allLiveStock.push_back(RunAllLive(run, bench::AllLiveBaseline::kStockSleep));
    }
    const bench::FrameStats& b = MedianRun(budgeted);
    PrintRow("debris budget (engine)", b);
    std::printf(
        "  budget: peak live debris %d; at the end %d frozen (%lld of them at rest) in %zu instance batches, %d "
        "hidden; "
        "%lld retired by the cap\n",
        outcome.peakLive, outcome.frozen, outcome.frozenAtRest, outcome.batches, outcome.hidden, outcome.retiredByCap);
    // Must come before the medians below: with --budget-only the other two lists are empty.
    if (run.budgetOnly) return 0;
    const bench::FrameStats& a = MedianRun(allLive);
    const bench::FrameStats& st = MedianRun(allLiveStock);
    PrintRow("all live, plain Bullet, same sleep", a);
    PrintRow("all live, plain Bullet, stock sleep", st);
    auto ratio = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    // Values above 1 mean the budgeted engine is cheaper: 9 ms against 3 ms prints 3.0x.
    std::printf("  all live / budget: same sleep median %.1fx p95 %.1fx; stock sleep median %.1fx p95 %.1fx\n",
                ratio(a.median(), b.median()), ratio(a.p95(), b.p95()), ratio(st.median(), b.median()),
                ratio(st.p95(), b.p95()));
    PrintTargets(b, a);
    return 0;
}

// The heaviest authored level (or the one asked for), played with the engine and replayed all
// live in plain Bullet from the same recording.
int RunLevel(const Run& run) {
    std::string error;
    // Levels and tuning are looked up below, so the content has to be loaded first; a failure here
    // becomes the exit code.
    if (!bench::LoadGameContent(error)) {
        std::fprintf(stderr, "bench_debris: the game's assets do not load: %s\n", error.c_str());
        return 1;
    }
    int pieces = 0;
    int index = bench::HeaviestLevel(&pieces);
    // The flag counts from 1 and the index from 0, so --level 5 plays index 4. Zero or a negative
    // number keeps the heaviest level.
    if (run.levelNumber > 0) index = run.levelNumber - 1;
    bench::LevelRunSettings settings;
    settings.settleSeconds = run.settleSeconds;
    settings.budget = run.budget;
    // A single budget flag is enough to keep all of run.budget, so the settings not named on the
    // command line then hold their defaults, not the values of the tuning asset. Without flags the
    // asset wins if it is found.
    if (!run.budgetFlags)
        if (auto* tuning = AssetRegistry::Get().TryFind<content::DebrisTuning>("DebrisTuning"))
            settings.budget = tuning->settings;
    const PhysicsWorld::SleepSettings engineSleep = PhysicsWorld::SleepSettings{};
    const bench::AllLiveBaseline::Sleep sameSleep{engineSleep.seconds, engineSleep.linearSpeed,
                                                  engineSleep.angularSpeed};
    std::vector<bench::FrameStats> simulation, frames, allLive, allLiveStock;
    bench::LevelOutcome outcome;
    bench::LevelRecording rec;
    for (int r = 0; r < run.repeat; ++r) {
        // Has to run first in each pass: it fills the recording that the two replays below read.
        // The heading waits for the first run for the same reason, as it prints names and counts
        // from the recording.
        outcome = bench::RunLevelBudgeted(index, settings, rec);
        if (r == 0)
            std::printf(
                "\nLevel %s (level %d): %d buildings with %d pieces, monster capsule r=%.1f m at %.0f m/s steering "
                "into "
                "each, %d frames of 1/60 s, median of %d runs\n",
                rec.levelName.c_str(), index + 1, rec.buildings, rec.pieces, settings.radius, settings.speed,
                rec.frames, run.repeat);
        simulation.push_back(outcome.simulation);
        frames.push_back(outcome.frame);
        if (run.budgetOnly) continue;
        // Each replay is a fresh temporary, so the second one starts from the recording and not
        // from the state the first left behind.
        allLive.push_back(bench::LevelAllLive(rec, sameSleep).Run());
        allLiveStock.push_back(bench::LevelAllLive(rec, bench::AllLiveBaseline::kStockSleep).Run());
    }
    const bench::FrameStats& b = MedianRun(simulation);
    PrintRow("debris budget: simulation", b);
    // This median is chosen by the p95 of the whole frame, so it may come from a different repeat
    // than the simulation row above.
    PrintRow("debris budget: whole engine frame", MedianRun(frames));
    // The counts describe the last repeat, as the outcome and the recording are replaced in each
    // pass.
    std::printf(
        "  %d of %d buildings smashed, %lld pieces released; peak live debris %d (cap %d); at the end %d frozen in %zu "
        "instance batches, %d hidden; %lld retired by the cap\n",
        rec.smashed, rec.buildings, outcome.released, outcome.peakLive, settings.budget.maxLiveBodies, outcome.frozen,
        outcome.batches, outcome.hidden, outcome.retiredByCap);
    if (run.budgetOnly) return 0;
    const bench::FrameStats& a = MedianRun(allLive);
    const bench::FrameStats& st = MedianRun(allLiveStock);
    PrintRow("all live, plain Bullet, same sleep", a);
    PrintRow("all live, plain Bullet, stock sleep", st);
    auto ratio = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    std::printf("  all live / budget: same sleep median %.1fx p95 %.1fx; stock sleep median %.1fx p95 %.1fx\n",
                ratio(a.median(), b.median()), ratio(a.p95(), b.p95()), ratio(st.median(), b.median()),
                ratio(st.p95(), b.p95()));
    PrintTargets(b, a);
    return 0;
}

}  // namespace

// Reads the flags, then runs the street and the level in that order. Giving both --street-only and
// --level-only turns both scenes off and ends with 0.
int main(int argc, char** argv) {
    Debug::SetEcho(false, true);
    Run run;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--budget-only")) {
            run.budgetOnly = true;
            continue;
        }
        if (!std::strcmp(argv[i], "--street-only")) {
            run.levelScene = false;
            continue;
        }
        if (!std::strcmp(argv[i], "--level-only")) {
            run.streetScene = false;
            continue;
        }
        // The flags from here on need a value; one that comes last without it ends the parsing and
        // leaves its setting as it was.
        if (i + 1 >= argc) break;
        const char* v = argv[i + 1];
        // At least one run is forced, even for 0 or text that is not a number, because MedianRun
        // needs an entry to return.
        if (!std::strcmp(argv[i], "--repeat"))
            run.repeat = std::max(1, std::atoi(v));
        else if (!std::strcmp(argv[i], "--buildings"))
            run.street.buildings = std::atoi(v);
        else if (!std::strcmp(argv[i], "--pieces-y"))
            run.street.piecesY = std::atoi(v);
        else if (!std::strcmp(argv[i], "--speed"))
            run.speed = FloatArg(v);
        else if (!std::strcmp(argv[i], "--radius"))
            run.radius = FloatArg(v);
        else if (!std::strcmp(argv[i], "--behind")) {
            // Each flag that changes the budget also sets budgetFlags, which stops RunLevel from
            // replacing these settings with the tuning asset's.
            run.budget.behindDistance = FloatArg(v);
            run.budgetFlags = true;
        } else if (!std::strcmp(argv[i], "--retire-behind")) {
            run.budget.retireBehindDistance = FloatArg(v);
            run.budgetFlags = true;
        } else if (!std::strcmp(argv[i], "--freeze-below")) {
            run.budget.freezeBelowSpeed = FloatArg(v);
            run.budgetFlags = true;
        } else if (!std::strcmp(argv[i], "--level"))
            run.levelNumber = std::atoi(v);
        else if (!std::strcmp(argv[i], "--cap")) {
            run.budget.maxLiveBodies = std::atoi(v);
            run.budgetFlags = true;
        } else if (!std::strcmp(argv[i], "--max-live-seconds")) {
            run.budget.maxLiveSeconds = FloatArg(v);
            run.budgetFlags = true;
        } else {
            // An unknown argument is passed over alone, so the word after it is still examined as
            // a flag.
            continue;
        }
        // Steps over the value just used, so it is not read as a flag.
        ++i;
    }
    int status = 0;
    if (run.streetScene) status = RunStreet(run);
    // The level is played only if the street scene did not fail, and its status then becomes the
    // exit code.
    if (run.levelScene && status == 0) status = RunLevel(run);
    return status;
}
