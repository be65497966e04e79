// The command line refuses what it cannot honour, by name and range, with exit code 2; a run
// that cannot deliver its report fails; a stop signal ends a headless run cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "ShellRun.h"
#include "support/TempDir.h"

namespace {
using RunResult = app_testing::ShellResult;

// Runs the binary through a shell, so args may carry its own quoting, as in --data-dir ''. A hung
// run is ended by timeout after 120 seconds and reports 124, which no test here accepts as
// success.
RunResult Megastomp(const std::string& args, const std::string& dataDir) {
    std::string cmd = "MEGASTOMP_DATA_DIR='" + dataDir + "' SDL_AUDIODRIVER=dummy timeout 120 '" MEGASTOMP_BINARY "' " +
                      args + " 2>&1";
    return app_testing::RunShell(cmd);
}
}  // namespace

// Several values sit just past an integer limit: 2147483648 is 2^31, 4294967296 is 2^32 and would
// wrap to an acceptable 0 in 32 bits, and 18446744073709551616 is 2^64, one above the largest seed
// allowed.
TEST(CommandLine, HostileValuesAreRefusedByNameAndRangeWithExitCode2) {
    struct Case {
        const char* args;
        // Matched as a substring, so an entry may give only the start of the message.
        const char* says;
    } cases[] = {
        {"--dt nan", "--dt: expected a number from 0.001 to 0.25"},
        {"--dt 1e-300", "--dt: expected a number from 0.001 to 0.25"},
        {"--dt inf", "--dt: expected a number"},
        {"--at nan", "--at: expected a number from 0 to 86400"},
        {"--at inf", "--at: expected a number from 0 to 86400"},
        {"--at 1e300", "--at: expected a number from 0 to 86400"},
        {"--tap-at 2s", "--tap-at: expected a number"},
        {"--skill 1.5", "--skill: expected a number from 0 to 1"},
        {"--tap-rate -3", "--tap-rate: expected a number"},
        {"--levels 2147483648", "--levels: expected a whole number from 1 to 100000"},
        {"--levels 0", "--levels: expected a whole number from 1 to 100000"},
        {"--frames 4294967296", "--frames: expected a whole number from 0 to 1000000000"},
        {"--frames 10x", "--frames: expected a whole number"},
        {"--level 0", "--level: expected a whole number from 1 to 1000000"},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed: expected a whole number"},
        {"--size 540x960junk", "--size: expected WIDTHxHEIGHT"},
        {"--size 540", "--size: expected WIDTHxHEIGHT"},
        {"--size 99999x960", "--size: expected WIDTHxHEIGHT"},
        {"--data-dir ''", "--data-dir: expected a folder, got an empty value"},
        {"--offers maybe", "--offers: expected accept, decline or mixed"},
        {"--frames", "--frames needs a value"},
        {"--bogus", "unknown option '--bogus'"},
        {"--video-seconds inf", "--video-seconds takes seconds (a number from 0 to 86400)"},
        {"--ads-after nan", "--ads-after takes seconds"},
        {"--plaque 3/0", "--plaque takes MIN or MIN/EVERY"},
        {"--offline-hours nan", "--offline-hours: expected a number"},
        {"--debris-scene --pieces 1e300", "--pieces: expected a whole number from 1 to 100000"},
        {"--debris-scene --seconds nan", "--seconds: expected a number"},
        {"--debris-scene --wave-every inf", "--wave-every: expected a number"},
        {"--debris-scene --budget cap=2147483648", "--budget: expected game, none or cap=N"},
        {"--open-console inf", "--open-console: expected a number from 0 to 86400"},
        {"--fps 30x", "--fps: expected a whole number from 1 to 120"},
    };
    for (const Case& c : cases) {
        testing_support::TempDir data;
        // The tested option comes last, which is how a bare --frames ends up without a value. The
        // leading --headless --frames 5 keeps the run short should a bad value be accepted.
        RunResult r = Megastomp(std::string("--headless --frames 5 ") + c.args, data.path());
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(CommandLine, AReportThatCannotBeWrittenFailsTheRun) {
    testing_support::TempDir data;
    // The folders in the report path do not exist in the new temporary directory, so the file
    // cannot be opened there.
    RunResult r = Megastomp(
        "--headless --autoplay --levels 1 --frames 30 --report '" + data.File("missing/folder/report.json") + "'",
        data.path());
    EXPECT_NE(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("cannot write the report"), std::string::npos) << r.out;
}

// Starts the game as a direct child, signals it once its store exists, then checks the exit
// status, the journal file and the database, in that order.
TEST(CommandLine, AStopSignalEndsAHeadlessRunAfterTheFrameWithTheStoreClosed) {
    for (int signal : {SIGINT, SIGTERM}) {
        // A new folder for each signal matters: a settings.db left from the previous round would
        // end the wait below at once.
        testing_support::TempDir data;
        std::string out = data.File("out.txt");
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child uses _exit on failure so that it does not run the test process's exit handlers
        // or flush its copied buffers. 126 and 127 cannot be mistaken for the expected 130 or 143.
        if (pid == 0) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!freopen(out.c_str(), "w", stdout) || !freopen(out.c_str(), "a", stderr)) _exit(126);
            std::string dir = data.path();
            // execl replaces the child itself, with no shell between, so the pid from fork is the
            // game's and the signal reaches it directly. Fifty levels keep it busy until then.
            execl(MEGASTOMP_BINARY, MEGASTOMP_BINARY, "--headless", "--autoplay", "--levels", "50", "--data-dir",
                  dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Wait until the run has written its store (the boot is done), then stop it.
        for (int i = 0; i < 600 && !std::filesystem::exists(data.File("settings.db")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The file appears before the run is well under way, so allow some frames to pass. If it
        // never appears, the loop gives up after about 6 seconds and the signal is sent anyway.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS means something only after a normal exit, hence the ASSERT.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by itself, not killed by the signal";
        // The shell convention for signals: 130 for SIGINT (2) and 143 for SIGTERM (15).
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        // Closed cleanly: the journal was folded back into the database and removed.
        EXPECT_FALSE(std::filesystem::exists(data.File("settings.db-wal")));
        // Open the database only after the check for the journal, because reading a database in
        // WAL mode can create that file again.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(data.File("settings.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        // SQLite answers with a single row reading "ok" when it finds no damage.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok");
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one.
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
}
