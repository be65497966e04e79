// The debris scene mode: the same scene on the game's destruction layer and in plain Bullet
// (the same checksum), its summary line and CSV files, its flags; and the height figures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ShellRun.h"
#include "platform/debris_scene/SceneFigures.h"
#include "support/TempDir.h"

namespace {

using Result = app_testing::ShellResult;

Result RunDebrisScene(const std::string& args, const std::string& dataDir) {
    std::string cmd =
        "MEGASTOMP_DATA_DIR='" + dataDir + "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' " + args + " 2>&1";
    return app_testing::RunShell(cmd);
}

// The key=value pairs of the summary line.
std::map<std::string, std::string> Summary(const std::string& out) {
    std::map<std::string, std::string> keys;
    size_t at = out.find("debris-scene ");
    if (at == std::string::npos) return keys;
    std::istringstream line(out.substr(at, out.find('\n', at) - at));
    std::string word;
    while (line >> word)
        if (size_t eq = word.find('='); eq != std::string::npos) keys[word.substr(0, eq)] = word.substr(eq + 1);
    return keys;
}

int LineCount(const std::string& path) {
    std::ifstream f(path);
    int n = 0;
    for (std::string line; std::getline(f, line);) ++n;
    return n;
}

}  // namespace

TEST(DebrisScene, BothEnginesBuildTheSameSceneAndReportEveryFigure) {
    testing_support::TempDir dir;
    const std::string scene =
        "--headless --quiet --debris-scene --pieces 90 --per-building 40 --wave-every 0.5 --seconds 4";
    std::map<std::string, std::map<std::string, std::string>> runs;
    for (const char* physics : {"game", "reference"}) {
        SCOPED_TRACE(physics);
        const std::string prefix = dir.path() + "/" + physics;
        Result r = RunDebrisScene(scene + " --physics " + physics + " --out " + prefix, dir.path());
        ASSERT_EQ(r.code, 0) << r.out;
        auto keys = Summary(r.out);
        for (const char* key : {"steps", "physics_mean_ms", "physics_p95_ms", "frame_mean_ms", "frame_p95_ms",
                                "peak_live", "physics_us_per_awake_body", "shown", "above_ground_share",
                                "above_support_share", "peak_rss_mb", "checksum"})
            EXPECT_TRUE(keys.count(key)) << key << " missing in: " << r.out;
        EXPECT_EQ(keys["steps"], "200");
        EXPECT_EQ(keys["pieces"], "90");
        EXPECT_EQ(keys["physics"], physics);
        EXPECT_EQ(LineCount(prefix + "-steps.csv"), 201);
        EXPECT_EQ(LineCount(prefix + "-pieces.csv"), 1 + std::stoi(keys["shown"]));
        runs[physics] = keys;
    }
    EXPECT_EQ(runs["game"]["checksum"], runs["reference"]["checksum"]);
    EXPECT_EQ(runs["reference"]["shown"], "90");  // plain Bullet never retires a piece
    // The game's budget holds its cap in the scene too.
    Result capped = RunDebrisScene(scene + " --budget cap=20", dir.path());
    ASSERT_EQ(capped.code, 0) << capped.out;
    EXPECT_LE(std::stoi(Summary(capped.out)["peak_live"]), 20);
    // Another seed of pieces, another scene.
    Result other = RunDebrisScene("--headless --quiet --debris-scene --pieces 91 --seconds 1", dir.path());
    EXPECT_NE(Summary(other.out)["checksum"], runs["game"]["checksum"]);
}

// A level's ground colliders as the scene's ground: both engines build the same boxes (the
// checksum covers them), which are not the plain box, and the pieces land on them or the floor.
TEST(DebrisScene, ALevelsGroundIsTheSameSceneInBothEngines) {
    testing_support::TempDir dir;
    const std::string scene = "--headless --quiet --debris-scene --pieces 90 --seconds 10";
    Result box = RunDebrisScene(scene, dir.path());
    ASSERT_EQ(box.code, 0) << box.out;
    std::map<std::string, std::string> game, reference;
    for (const char* physics : {"game", "reference"}) {
        SCOPED_TRACE(physics);
        Result r = RunDebrisScene(scene + " --ground level:1 --physics " + physics, dir.path());
        ASSERT_EQ(r.code, 0) << r.out;
        (std::string(physics) == "game" ? game : reference) = Summary(r.out);
    }
    EXPECT_EQ(game["ground"], "level:1");
    EXPECT_EQ(reference["ground"], "level:1");
    EXPECT_EQ(game["checksum"], reference["checksum"]);
    EXPECT_NE(game["checksum"], Summary(box.out)["checksum"]);
    EXPECT_EQ(reference["shown"], "90");
    // Nothing hangs in the air above the level's boxes at the end.
    EXPECT_EQ(game["above_support_share"], "0.0000");
}

TEST(DebrisScene, FlagsThatMakeNoSceneAreRefused) {
    testing_support::TempDir dir;
    const char* bad[] = {
        "--debris-scene",  // not headless
        "--headless --debris-scene --pieces 0",
        "--headless --debris-scene --pieces many",
        "--headless --debris-scene --wave-every 0",
        "--headless --debris-scene --physics havok",
        "--headless --debris-scene --budget cap=0",
        "--headless --debris-scene --physics reference --budget cap=10",
        "--headless --debris-scene --ground water",
        "--headless --debris-scene --ground level:0",
        "--headless --debris-scene --ground level:",
        "--headless --debris-scene --ground level:999",  // the game has no such level
        "--headless --debris-scene --seconds",
    };
    for (const char* args : bad) {
        SCOPED_TRACE(args);
        Result r = RunDebrisScene(args, dir.path());
        EXPECT_EQ(r.code, 2) << r.out;
    }
}

TEST(DebrisSceneFigures, APieceHangsOnlyWhenNothingShownHoldsItUp) {
    using debris_scene::PieceBox;
    auto box = [](float x, float y, float z) {
        return PieceBox{{x - 0.5f, y, z - 0.5f}, {x + 0.5f, y + 1.f, z + 0.5f}};
    };
    // On the ground; stacked two high; a third floating half a metre over the stack; one in the air
    // on its own; one 0.2 m up (not hanging).
    std::vector<PieceBox> shown = {box(0, 0, 0), box(0, 1, 0), box(0.3f, 2.5f, 0), box(5, 2, 5), box(9, 0.2f, 9)};
    std::vector<float> above;
    debris_scene::HeightFigures f = debris_scene::MeasureHeights(shown, &above);
    EXPECT_EQ(f.shown, 5);
    EXPECT_NEAR(above[0], 0.f, 1e-5f);
    EXPECT_NEAR(above[1], 0.f, 1e-5f);
    EXPECT_NEAR(above[2], 0.5f, 1e-5f);
    EXPECT_NEAR(above[3], 2.f, 1e-5f);
    EXPECT_NEAR(above[4], 0.2f, 1e-5f);
    EXPECT_NEAR(f.aboveGroundShare, 3.0 / 5, 1e-9);   // the upper two of the stack and the lone one
    EXPECT_NEAR(f.aboveSupportShare, 2.0 / 5, 1e-9);  // the floater and the lone one
    EXPECT_EQ(debris_scene::MeasureHeights({}).shown, 0);
}
