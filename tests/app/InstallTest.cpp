#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ShellRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
std::string RunShell(const std::string& cmd, int& code) {
    app_testing::ShellResult r = app_testing::RunShell(cmd + " 2>&1");
    code = r.code;
    return r.out;
}
}  // namespace

// `cmake --install` lays out a game that carries its own assets and font: installed into one
// folder, moved to another, started from a third with no asset variable set, it plays the
// recorded first attempt.
TEST(Install, AnInstalledCopyMovedElsewherePlaysAnAttempt) {
    testing_support::TempDir root, data;
    const std::string prefix = root.File("first"), moved = root.File("moved");
    int code = -1;
    std::string out =
        RunShell("'" MEGASTOMP_CMAKE "' --install '" MEGASTOMP_BUILD_DIR "' --prefix '" + prefix + "'", code);
    ASSERT_EQ(code, 0) << out;
    ASSERT_TRUE(fs::exists(prefix + "/bin/megastomp"));
    EXPECT_TRUE(fs::exists(prefix + "/share/megastomp/assets/fonts/wqy-microhei.ttc"));
    EXPECT_TRUE(fs::exists(prefix + "/share/megastomp/assets/level"));
    EXPECT_TRUE(fs::exists(prefix + "/share/megastomp/assets/index.txt")) << "the game lists its folders from it";
    fs::rename(prefix, moved);

    out = RunShell("cd / && env -u MEGASTOMP_ASSETS -u MEGASTOMP_FONT MEGASTOMP_DATA_DIR='" + data.path() +
                       "' SDL_AUDIODRIVER=dummy '" + moved +
                       "/bin/megastomp' --headless --autoplay --levels 1 --seed 1 --video instant --quiet",
                   code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("level 1: win"), std::string::npos) << out;
    EXPECT_EQ(out.find("Font file not found"), std::string::npos) << out;
}
