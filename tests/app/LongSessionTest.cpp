// A long session keeps no more alive than its first attempts: the same level played again and
// again starts with the same number of live objects (whatever one attempt leaves behind - a
// pool that keeps growing, a copy never destroyed, a template kept - shows as a rising count).
// The level's template goes once the level is copied from it, and every attempt builds it again
// into the same level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

TEST(LongSession, TheSameLevelAgainStartsWithTheSameLiveObjects) {
    testing_support::TempDir data;
    // The weakest autopilot loses the first level's fight every time, so every attempt is level 1.
    const std::string cmd = "MEGASTOMP_DATA_DIR='" + data.path() +
                            "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY
                            "' --headless --autoplay --skill 0 --offers decline --video instant --seed 1 --levels 6 "
                            "--quiet --report '" +
                            data.File("report.json") + "' 2>&1";
    app_testing::ShellResult run = app_testing::RunShell(cmd);
    ASSERT_EQ(run.code, 0) << run.out;
    std::string text;
    ASSERT_TRUE(engine::FileSystem::ReadText(data.File("report.json"), text));
    nlohmann::json report = nlohmann::json::parse(text);
    const nlohmann::json& attempts = report.is_object() ? report["attempts"] : report;
    ASSERT_EQ(attempts.size(), 6u) << text.substr(0, 400);
    std::vector<size_t> live, level;
    for (const nlohmann::json& a : attempts) {
        ASSERT_EQ(a["level"].get<int>(), 1) << "the attempts must all be at one level";
        live.push_back(a["liveObjects"].get<size_t>());
        level.push_back(a["levelObjects"].get<size_t>());
        EXPECT_FALSE(a["levelTemplateKept"].get<bool>()) << "attempt " << level.size() << " kept the level's template";
    }
    ASSERT_GT(live[0], 0u);
    ASSERT_GT(level[0], 100u) << "the level's copy is there when the attempt begins";
    for (size_t i = 1; i < level.size(); ++i)
        EXPECT_EQ(level[i], level[0]) << "attempt " << i + 1 << " built the level from its template differently";
    // The first attempt may make what every later one reuses (a screen built on first use).
    for (size_t i = 2; i < live.size(); ++i)
        EXPECT_EQ(live[i], live[1]) << "attempt " << i + 1 << " began with more objects alive than attempt 2";
}
