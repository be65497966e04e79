#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ShellRun.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

namespace {

// The summary of the recorded first-level attempt (see TheFirstLevelPlaysTheRecordedAttempt). The same
// for GCC and clang, libstdc++ and libc++: ./test.sh checks it in both builds. Last changed when the
// end zones became x4 to x8 with a smaller base reward (the win pays differently), the blast after
// the finishing punch was cut to 5 s (the win comes sooner) and the debris keeper judged pieces by
// their mesh and its near side (more pieces in front of the monster leave the simulation).
const std::string kFirstLevelHash = "01b716d8fd894130";

using Result = app_testing::ShellResult;

// Runs the game with a fresh data folder (unless one is given) and captures what it prints.
Result RunGame(const std::string& args, const std::string& dataDir, const std::string& env = "") {
    std::string cmd =
        env + " MEGASTOMP_DATA_DIR='" + dataDir + "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' " + args + " 2>&1";
    return app_testing::RunShell(cmd);
}

std::string Lines(const std::string& out, const std::string& prefix) {
    std::string kept;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t end = out.find('\n', pos);
        std::string line = out.substr(pos, end - pos);
        if (line.rfind(prefix, 0) == 0) kept += line + "\n";
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return kept;
}

}  // namespace

TEST(GameBinary, EveryAssetIsSound) {
    testing_support::TempDir data;
    Result r = RunGame("--check-assets", data.path());
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST(GameBinary, BootsIntoTheMainSceneAndWaitsForTheTap) {
    testing_support::TempDir data;
    Result r = RunGame("--headless --frames 600", data.path());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("渠道："), std::string::npos) << "the boot logs the channel";
    EXPECT_NE(r.out.find("state WaitingToStart, fade uncovered"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene Main"), std::string::npos);
}

TEST(GameBinary, ATapStartsTheRun) {
    testing_support::TempDir data;
    Result r = RunGame("--headless --frames 600 --tap-at 3.0", data.path());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("state Playing"), std::string::npos) << r.out;
}

TEST(GameBinary, ADamagedSaveIsMovedAsideAndTheGameStartsAnyway) {
    testing_support::TempDir data;
    ASSERT_TRUE(engine::FileSystem::WriteText(data.File("settings.db"), std::string(4096, 'x')));
    Result r = RunGame("--headless --frames 300", data.path());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("moved aside"), std::string::npos) << r.out;
    bool quarantined = false;
    for (auto& e : std::filesystem::directory_iterator(data.path()))
        quarantined |= e.path().filename().string().find("settings.db.damaged-") == 0;
    EXPECT_TRUE(quarantined);
}

TEST(GameBinary, ABrokenAssetStopsTheStartWithFileAndField) {
    testing_support::TempDir data, assets;
    std::filesystem::copy(engine::AssetRegistry::DefaultRoot(), assets.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(engine::FileSystem::WriteText(
        assets.File("databank/broken.json"),
        R"({"assets": [{"name": "Broken", "type": "IntScriptableData", "value": "seven"}]})"));
    Result r = RunGame("--check-assets", data.path(), "MEGASTOMP_ASSETS='" + assets.Indexed() + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("databank/broken.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("'value'"), std::string::npos) << r.out;
}

// A lookup by name falls back when its asset is missing, so a build shipped without one would
// start and play differently: the check names the missing asset instead.
TEST(GameBinary, AMissingAssetTheGameReadsFailsTheCheck) {
    testing_support::TempDir data, assets;
    std::filesystem::copy(engine::AssetRegistry::DefaultRoot(), assets.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(assets.File("Config/UAParams.json"));
    Result r = RunGame("--check-assets", data.path(), "MEGASTOMP_ASSETS='" + assets.Indexed() + "'");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("'Config/UAParams': the game reads this asset"), std::string::npos) << r.out;
}

TEST(GameBinary, TheSameSeedPlaysTheSameAttempts) {
    testing_support::TempDir a, b;
    Result first = RunGame("--headless --autoplay --levels 2 --seed 7 --quiet", a.path());
    Result second = RunGame("--headless --autoplay --levels 2 --seed 7 --quiet", b.path());
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_EQ(second.code, 0) << second.out;
    std::string linesA = Lines(first.out, "level ") + Lines(first.out, "summary"),
                linesB = Lines(second.out, "level ") + Lines(second.out, "summary");
    EXPECT_FALSE(linesA.empty());
    EXPECT_EQ(linesA, linesB);
}

// The event stream of one autopilot attempt at the first level, hashed. Anything that changes how
// that attempt plays (tuning, the level, physics, the autopilot) changes it: when the change is
// meant, look at the attempt's line and take the new hash from the summary.
TEST(GameBinary, TheFirstLevelPlaysTheRecordedAttempt) {
    testing_support::TempDir dir;
    Result run = RunGame("--headless --autoplay --levels 1 --seed 1 --video instant --quiet", dir.path());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string win = Lines(run.out, "level 1: win");
    EXPECT_NE(win.find("reached end yes"), std::string::npos) << run.out;
    // The blast's own view, from the throw to the win screen, lasts about 5 s of game time.
    double blast = 0;
    const size_t at = win.find(" blast ");
    ASSERT_NE(at, std::string::npos) << win;
    ASSERT_EQ(std::sscanf(win.c_str() + at, " blast %lf s", &blast), 1) << win;
    EXPECT_GE(blast, 4.0) << win;
    EXPECT_LE(blast, 5.5) << win;
    EXPECT_NE(Lines(run.out, "summary").find("event hash " + kFirstLevelHash), std::string::npos)
        << Lines(run.out, "summary");
}

// The stored level advances on wins only, and a new start of the game carries on where the last stopped.
TEST(GameBinary, TheLevelAdvancesOnWinsOnlyAndSurvivesARestart) {
    testing_support::TempDir dir;
    const std::string weak = "--headless --autoplay --skill 0 --offers decline --video instant --seed 1 --quiet";
    Result first = RunGame(weak + " --levels 3", dir.path());
    ASSERT_EQ(first.code, 0) << first.out;
    std::vector<std::pair<int, bool>> attempts;  // level, won
    std::istringstream lines(Lines(first.out, "level "));
    for (std::string line; std::getline(lines, line);) {
        int level = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "level %d:", &level), 1) << line;
        attempts.push_back({level, line.find(": win") != std::string::npos});
    }
    ASSERT_EQ(attempts.size(), 3u) << first.out;
    EXPECT_NE(std::count_if(attempts.begin(), attempts.end(), [](auto& a) { return !a.second; }), 0)
        << "a player who never taps fast loses some fights\n"
        << first.out;
    for (size_t i = 1; i < attempts.size(); ++i)
        EXPECT_EQ(attempts[i].first, attempts[i - 1].first + (attempts[i - 1].second ? 1 : 0)) << first.out;

    Result second = RunGame("--headless --autoplay --levels 1 --video instant --seed 2 --quiet", dir.path());
    ASSERT_EQ(second.code, 0) << second.out;
    const int next = attempts.back().first + (attempts.back().second ? 1 : 0);
    EXPECT_EQ(Lines(second.out, "level ").rfind("level " + std::to_string(next) + ":", 0), 0u) << second.out;
}

// A monster that walks on the water stands higher than on a road; it must still eat what floats on its line.
TEST(GameBinary, OnAWaterLevelTheMonsterEatsGemsAsWellAsBarrels) {
    testing_support::TempDir dir;
    Result run = RunGame("--headless --autoplay --level 3 --levels 1 --seed 1 --video instant --quiet", dir.path());
    ASSERT_EQ(run.code, 0) << run.out;
    std::string line = Lines(run.out, "level 3:");
    int barrels = 0, gems = 0;
    size_t at = line.find("barrels ");
    ASSERT_NE(at, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(line.c_str() + at, "barrels %d gems %d", &barrels, &gems), 2) << line;
    EXPECT_GT(barrels, 10) << line;
    EXPECT_GT(gems, 10) << line;
}

namespace {
// The numbers after each `key` in `text` ("paid 64" ... "paid 32"), summed.
int SumAfter(const std::string& text, const std::string& key) {
    int sum = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        int n = 0;
        if (std::sscanf(text.c_str() + at + key.size(), "%d", &n) == 1) sum += n;
    }
    return sum;
}
// The text between `open` and the next `close` after it.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
    size_t a = text.find(open);
    if (a == std::string::npos) return "";
    a += open.size();
    return text.substr(a, text.find(close, a) - a);
}
}  // namespace

// The autopilot shops before every attempt: what it buys or spins comes out of what it earned,
// and what it bought stays owned and equipped when the game starts again on the same save.
TEST(GameBinary, ShoppingSpendsWhatWasEarnedAndSurvivesARestart) {
    testing_support::TempDir dir;
    const std::string flags = "--headless --autoplay --offers decline --upgrades never --video instant --quiet";
    Result run = RunGame(flags + " --levels 10 --seed 1 --shop always", dir.path());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string lines = Lines(run.out, "level "), summary = Lines(run.out, "summary");
    const int earned = SumAfter(lines, "| paid "), spent = SumAfter(lines, " spent ");
    const int purchases = SumAfter(summary, "bought ") + SumAfter(summary, "spun ");
    EXPECT_GT(purchases, 0) << lines << summary;
    int balance = -1;
    ASSERT_EQ(std::sscanf(Between(summary, "balance ", ",").c_str(), "%d", &balance), 1) << summary;
    EXPECT_EQ(balance, earned - spent) << lines << summary;

    const std::string owned = Between(summary, "owned [", "]"), equipped = Between(summary, "equipped [", "]");
    Result again = RunGame(flags + " --levels 1 --seed 2 --shop never", dir.path());
    ASSERT_EQ(again.code, 0) << again.out;
    const std::string after = Lines(again.out, "summary");
    EXPECT_EQ(Between(after, "equipped [", "]"), equipped) << after;
    std::istringstream items(owned);
    const std::string ownedAfter = " " + Between(after, "owned [", "]") + " ";
    for (std::string item; items >> item;)
        EXPECT_NE(ownedAfter.find(" " + item + " "), std::string::npos) << item << "\n" << after;
}

TEST(GameBinary, AClosedMultiplierVideoIsNotRetriedTheAutopilotTakesThePlainCollect) {
    testing_support::TempDir data;
    Result r = RunGame("--headless --autoplay --levels 1 --seed 1 --rv close", data.path());
    ASSERT_EQ(r.code, 0) << r.out;
    size_t shown = 0;
    for (size_t at = r.out.find("video level_win_mfzs shown"); at != std::string::npos;
         at = r.out.find("video level_win_mfzs shown", at + 1))
        ++shown;
    EXPECT_EQ(shown, 1u);
    EXPECT_NE(r.out.find("level 1: win"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("| multiplier 0 |"), std::string::npos) << "paid without the multiplier";
}

// The run camera frames the grown monster small enough to see what comes: the monster stands
// under about a third of the screen and the track 1.5 s ahead stays in view (neither off screen
// nor behind the monster), in the third form on a land, a water and a sky level.
TEST(GameBinary, TheRunCameraKeepsTheMonsterSmallAndTheTrackAheadInView) {
    struct Case {
        int level;
        int minAheadPercent;
        float maxCovered;  // debris over the monster, at worst (a lower bound, see FramingProbe)
    };
    // Debris never hides most of the monster.
    for (const Case& c : {Case{1, 85, 0.5f}, Case{3, 85, 0.5f}, Case{5, 85, 0.5f}}) {
        testing_support::TempDir dir;
        Result run = RunGame("--headless --autoplay --framing --levels 1 --seed 1 --video instant --quiet --level " +
                                 std::to_string(c.level),
                             dir.path());
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_NE(Lines(run.out, "level " + std::to_string(c.level) + ":").find("form 3"), std::string::npos)
            << run.out;
        std::string line = Lines(run.out, "framing:");
        float tallest = 0, covered = 0;
        int ahead = 0;
        size_t at = line.find("monster up to ");
        ASSERT_NE(at, std::string::npos) << run.out;
        ASSERT_EQ(std::sscanf(line.c_str() + at, "monster up to %f", &tallest), 1) << line;
        at = line.find("track ahead in view ");
        ASSERT_NE(at, std::string::npos) << line;
        ASSERT_EQ(std::sscanf(line.c_str() + at, "track ahead in view %d", &ahead), 1) << line;
        at = line.find("debris covers up to ");
        ASSERT_NE(at, std::string::npos) << line;
        ASSERT_EQ(std::sscanf(line.c_str() + at, "debris covers up to %f", &covered), 1) << line;
        EXPECT_LE(tallest, 0.35f) << line;
        EXPECT_GE(ahead, c.minAheadPercent) << line;
        EXPECT_LE(covered, c.maxCovered) << line;
    }
}

// Six hours away pays the offline offer on the first title that may show it, and only there;
// the autopilot's line says what the title paid and bought.
TEST(GameBinary, SixHoursAwayPayTheOfflineOfferOnce) {
    testing_support::TempDir dir;
    Result run = RunGame(
        "--headless --autoplay --levels 2 --level 3 --offers decline --upgrades always --offline-hours 6 "
        "--video instant --seed 1 --quiet",
        dir.path());
    ASSERT_EQ(run.code, 0) << run.out;
    std::string lines = Lines(run.out, "level ");
    EXPECT_NE(lines.find("level 3:"), std::string::npos) << lines;
    EXPECT_NE(lines.find("offline 120 "), std::string::npos) << "6 hours at 20 gems an hour, claimed plainly\n"
                                                             << lines;
    EXPECT_EQ(lines.find("offline 120 "), lines.rfind("offline 120 ")) << "paid once\n" << lines;
    EXPECT_NE(lines.find("offline 0 "), std::string::npos) << lines;
    EXPECT_NE(lines.find("upgrades player"), std::string::npos) << "the gems bought upgrades\n" << lines;
}

// The same first-level fight (same seed, so the same run, the same monster and the same damage
// draws) played at 1, 4, 8 and 16 taps per second: damage per second rises with the tap rate up
// to the cap, tapping past it is never slower, and the enemy's blows keep a slow player in danger.
TEST(GameBinary, TheFightRewardsFasterTapsUpToTheCap) {
    struct Fight {
        int rate;
        bool won = false;
        double seconds = 0;
        int playerHp = 0;
        std::string line;
    };
    std::vector<Fight> fights = {{1}, {4}, {8}, {16}};
    for (Fight& f : fights) {
        testing_support::TempDir dir;
        Result run =
            RunGame("--headless --autoplay --levels 1 --seed 1 --video instant --offers decline --quiet --tap-rate " +
                        std::to_string(f.rate),
                    dir.path());
        ASSERT_EQ(run.code, 0) << run.out;
        f.line = Lines(run.out, "level 1:");
        f.won = f.line.find("level 1: win") == 0;
        size_t hp = f.line.find("player hp "), fight = f.line.find("| fight ");
        ASSERT_NE(hp, std::string::npos) << f.line;
        ASSERT_NE(fight, std::string::npos) << f.line;
        ASSERT_EQ(std::sscanf(f.line.c_str() + hp, "player hp %d", &f.playerHp), 1) << f.line;
        ASSERT_EQ(std::sscanf(f.line.c_str() + fight, "| fight %lf", &f.seconds), 1) << f.line;
        EXPECT_NE(f.line.find("reached end yes"), std::string::npos) << f.line;
    }
    const Fight &one = fights[0], &four = fights[1], &eight = fights[2], &sixteen = fights[3];
    for (const Fight* f : {&four, &eight, &sixteen}) EXPECT_TRUE(f->won) << f->line;
    EXPECT_GT(four.seconds, eight.seconds * 1.2) << "8 taps/s wins clearly faster than 4\n" << four.line << eight.line;
    EXPECT_LE(sixteen.seconds, eight.seconds) << "16 taps/s is never slower than 8\n" << eight.line << sixteen.line;
    EXPECT_GT(sixteen.seconds, eight.seconds * 0.85) << "past the cap, faster tapping adds little\n"
                                                     << eight.line << sixteen.line;
    // One tap a second: the fight is lost, or won late and hurt.
    EXPECT_TRUE(!one.won || (one.seconds > four.seconds * 2 && one.playerHp < four.playerHp)) << one.line << four.line;
}
