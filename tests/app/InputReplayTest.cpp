#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <functional>
#include <regex>
#include <string>

#include "ShellRun.h"
#include "support/TempDir.h"

// Input logs through the real binary. The first fixture is the autopilot's won first-level attempt
// (seed 1), recorded with
//   megastomp --headless --autoplay --record-input tests/app/inputlogs/first-level-win.log
// The others (a revive, a shop visit) name their flags in their test below. When the game's play
// changes on purpose, record them again the same way, each on a fresh data folder.
namespace {

const std::string kFixture = MEGASTOMP_SOURCE_DIR "/tests/app/inputlogs/first-level-win.log";

using Result = app_testing::ShellResult;

Result RunReplayGame(const std::string& args) {
    testing_support::TempDir data;
    std::string cmd =
        "MEGASTOMP_DATA_DIR='" + data.path() + "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' " + args + " 2>&1";
    return app_testing::RunShell(cmd);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Replaces the first whole line `from` with `to`.
std::string ReplaceLine(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << "the fixture has no line '" << from << "'";
    if (at != std::string::npos) text.replace(at + 1, from.size(), to);
    return text;
}

std::string EndHash(const std::string& log) {
    size_t at = log.rfind(" end ");
    return at == std::string::npos ? "" : log.substr(at + 5, 16);
}

// An integer the game stored in its settings file, or `fallback` when it has no such row.
long long StoredInt(const std::string& db, const std::string& key, long long fallback) {
    sqlite3* handle = nullptr;
    long long value = fallback;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT ivalue FROM settings WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int64(q, 0);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(handle);
    return value;
}

int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// The gems the win screens paid ("Level reward: 830 gems (...)").
long long RewardsPaid(const std::string& out) {
    static const std::regex reward("Level reward: ([0-9]+) gems");
    long long sum = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), reward); it != std::sregex_iterator(); ++it)
        sum += std::stoll((*it)[1]);
    return sum;
}

}  // namespace

TEST(InputReplay, TheRecordedWinReplaysToTheSameHash) {
    const std::string log = ReadFile(kFixture);
    ASSERT_EQ(EndHash(log).size(), 16u);
    Result r = RunReplayGame("--headless --quiet --replay '" + kFixture + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("event hash " + EndHash(log) + ", the same as recorded"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("diverged"), std::string::npos) << r.out;
}

TEST(InputReplay, ARecordingOfTheAutopilotReplaysToItsOwnHash) {
    testing_support::TempDir dir;
    const std::string file = dir.File("attempt.log");
    Result rec = RunReplayGame("--headless --quiet --autoplay --record-input '" + file + "'");
    ASSERT_EQ(rec.code, 0) << rec.out;
    const std::string log = ReadFile(file);
    ASSERT_NE(rec.out.find("input log: "), std::string::npos) << rec.out;
    EXPECT_NE(rec.out.find("event hash " + EndHash(log) + ", written to"), std::string::npos) << rec.out;
    EXPECT_EQ(log, ReadFile(kFixture)) << "the same seed records the same attempt as the fixture";
    Result play = RunReplayGame("--headless --quiet --replay '" + file + "'");
    EXPECT_EQ(play.code, 0) << play.out;
    EXPECT_NE(play.out.find("the same as recorded"), std::string::npos) << play.out;
}

TEST(InputReplay, ATamperedLogSaysWhereItDiverged) {
    struct Case {
        const char* what;
        std::string from, to, frame;
    } cases[] = {
        {"a tap moved aside", "89 down 270 480", "89 down 100 480", "120"},
        {"a kept hash altered", "600 check 5fa1ee49b63520f8", "600 check 0000000000000000", "600"},
    };
    const std::string log = ReadFile(kFixture);
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.File("tampered.log");
        WriteFile(file, ReplaceLine(log, c.from, c.to));
        Result r = RunReplayGame("--headless --quiet --replay '" + file + "'");
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("replay: diverged at frame " + c.frame + " "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(", diverged at frame " + c.frame + "\n"), std::string::npos) << r.out;
    }
}

TEST(InputReplay, ABrokenLogIsRefusedBeforeTheRun) {
    const std::string log = ReadFile(kFixture);
    const std::string cut = log.substr(0, log.rfind(" end "));
    struct Case {
        const char* what;
        std::string text, message;
    } cases[] = {
        {"not a log", "hello\n", "line 1: expected 'megastomp input log 1'"},
        {"cut short", cut.substr(0, cut.rfind('\n') + 1), "has no end line"},
        {"junk after a number", ReplaceLine(log, "89 down 270 480", "89 down 270x 480"), "bad position"},
        {"frames going back", ReplaceLine(log, "89 down 270 480", "2 down 270 480"), "the frames go back"},
        {"an unknown key", ReplaceLine(log, "89 down 270 480", "89 key 999 1"), "unknown key code"},
        {"a short hash", ReplaceLine(log, "60 check 14650fb0739d0383", "60 check 14650fb"), "a hash is 16 hex digits"},
        {"a zero frame time", ReplaceLine(log, "dt 0.016666666666666666", "dt 0"), "the frame time must lie in"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.File("broken.log");
        WriteFile(file, c.text);
        Result r = RunReplayGame("--headless --quiet --replay '" + file + "'");
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("event hash"), std::string::npos) << "a refused log plays nothing: " << r.out;
    }
    Result missing = RunReplayGame("--headless --replay '" + dir.File("none.log") + "'");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("--replay: cannot read"), std::string::npos) << missing.out;
    Result both = RunReplayGame("--headless --autoplay --replay '" + kFixture + "'");
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.out.find("cannot be used with --autoplay"), std::string::npos) << both.out;
}

// A lost fight taken back with the revive video, and a shop visit. Each log was recorded from the
// autopilot on a fresh data folder with the flags below; its replay reaches the recorded hash and
// leaves what the player saw: the revive used, the item bought and paid for.
struct RecordedPlay {
    const char* name;
    const char* file;
    const char* recordedWith;
    std::function<void(const std::string& out, const std::string& db)> outcome;
};

const RecordedPlay kRecordedPlays[] = {
    {"LostFightRevived", "lost-fight-revived.log", "--skill 0.25 --offers accept",
     [](const std::string& out, const std::string& db) {
         // Beaten in the fight of level 1; the lose screen's video through the channel, then the revive.
         EXPECT_EQ(Count(out, "Lost Level"), 1) << out;
         EXPECT_EQ(Count(out, "Channel: video level_fail_mfzs shown"), 1) << out;
         EXPECT_EQ(Count(out, "Revive player"), 1) << out;
         EXPECT_LT(out.find("Lost Level"), out.find("Revive player"));
         // ... and won after all: the reward paid and the next level stored.
         EXPECT_GT(RewardsPaid(out), 0) << out;
         EXPECT_EQ(StoredInt(db, "Current Level", -1), 1);
         EXPECT_EQ(StoredInt(db, "Total Money", -1), RewardsPaid(out));
     }},
    {"ShopBuy", "shop-buy.log", "--levels 3 --shop mixed --offers decline --upgrades never",
     [](const std::string& out, const std::string& db) {
         // Levels 1 and 2 won; on the title the gallery, where the Hammer is bought for 500 gems; then level 3.
         EXPECT_EQ(StoredInt(db, "Hammer_Unlocked", 0), 1);
         EXPECT_EQ(Count(out, "Unlock Hammer"), 1) << out;
         EXPECT_EQ(Count(out, "Level reward: "), 3) << out;
         const size_t bought = out.find("Unlock Hammer");
         EXPECT_LT(out.find("Level reward: ", out.find("Level reward: ") + 1), bought) << "after two wins";
         EXPECT_LT(bought, out.rfind("Level reward: ")) << "before the third";
         EXPECT_EQ(StoredInt(db, "Total Money", -1), RewardsPaid(out) - 500) << "the price was debited";
         EXPECT_EQ(StoredInt(db, "Current Level", -1), 3);
     }},
};

void PrintTo(const RecordedPlay& play, std::ostream* os) { *os << play.file; }

// "" when the texts are the same, otherwise the first line where they part.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(x, la)), moreB = static_cast<bool>(std::getline(y, lb));
        if (!moreA && !moreB) return "";
        if (moreA != moreB || la != lb)
            return "line " + std::to_string(line) + ": '" + (moreA ? la : "(end)") + "' against '" +
                   (moreB ? lb : "(end)") + "'";
    }
}

class RecordedPlays : public ::testing::TestWithParam<RecordedPlay> {};

TEST_P(RecordedPlays, ReplayToTheirHashAndOutcome) {
    const RecordedPlay& c = GetParam();
    const std::string fixture = MEGASTOMP_SOURCE_DIR "/tests/app/inputlogs/" + std::string(c.file);
    const std::string log = ReadFile(fixture);
    ASSERT_EQ(EndHash(log).size(), 16u);
    testing_support::TempDir data;
    Result r = app_testing::RunShell("MEGASTOMP_DATA_DIR='" + data.path() + "' SDL_AUDIODRIVER=dummy '" +
                                     MEGASTOMP_BINARY "' --headless --replay '" + fixture + "' 2>&1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("event hash " + EndHash(log) + ", the same as recorded"), std::string::npos) << r.out;
    c.outcome(r.out, data.File("settings.db"));
    // The autopilot still plays the same attempt with those flags.
    testing_support::TempDir dir;
    const std::string again = dir.File("again.log");
    Result rec = RunReplayGame("--headless --quiet --autoplay " + std::string(c.recordedWith) + " --record-input '" +
                               again + "'");
    ASSERT_EQ(rec.code, 0) << rec.out;
    EXPECT_EQ(FirstDifference(ReadFile(again), log), "") << "recorded again with " << c.recordedWith;
}

INSTANTIATE_TEST_SUITE_P(InputReplay, RecordedPlays, ::testing::ValuesIn(kRecordedPlays),
                         [](const ::testing::TestParamInfo<RecordedPlay>& info) {
                             return std::string(info.param.name);
                         });
