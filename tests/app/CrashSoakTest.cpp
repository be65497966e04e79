// The save survives being killed at any moment: a headless autopilot is killed with SIGKILL at
// seeded random moments, in fresh folders and in one folder reused across kills. After every
// kill the database must pass its integrity check, the level and the balance must never go
// back, and every level raise must have its reward paid or still pending; a last clean start
// pays what is pending exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "ShellRun.h"
#include "support/TempDir.h"

namespace {
struct Save {
    std::string integrity;
    long long level = 0, balance = 0, pending = 0;
};

long long Int(sqlite3* db, const char* key) {
    sqlite3_stmt* q = nullptr;
    long long v = 0;
    if (sqlite3_prepare_v2(db, "SELECT ivalue FROM settings WHERE key = ?1", -1, &q, nullptr) != SQLITE_OK) return -1;
    sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(q) == SQLITE_ROW) v = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    return v;
}

Save Read(const std::string& dir) {
    Save s;
    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/settings.db").c_str(), &db) != SQLITE_OK) {
        s.integrity = "cannot open";
        sqlite3_close(db);
        return s;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    // A run killed before it made its table leaves an empty database: all zero.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM settings", -1, &q, nullptr) == SQLITE_OK) {
        sqlite3_finalize(q);
        s.level = Int(db, "Current Level");
        s.balance = Int(db, "Total Money");
        s.pending = Int(db, "Pending Reward Gems");
    }
    sqlite3_close(db);
    return s;
}

// The autopilot spends nothing (no shop, no upgrades, offers declined), so any drop of the
// balance is a lost write.
pid_t Launch(const std::string& dir, int seed) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        std::string s = std::to_string(seed);
        // Nothing is spent (no shop, no upgrades), so the balance may only grow between kills.
        execl(MEGASTOMP_BINARY, MEGASTOMP_BINARY, "--headless", "--autoplay", "--levels", "50", "--seed", s.c_str(),
              "--offers", "decline", "--shop", "never", "--upgrades", "never", "--quiet", "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}
}  // namespace

TEST(CrashSoak, KilledAtRandomMomentsTheSaveNeverLosesALevelOrAReward) {
    std::mt19937 rng(15);
    std::uniform_int_distribution<int> killAfterMs(150, 3200);
    testing_support::TempDir reused;
    Save last = Read(reused.path());
    int kills = 0, raises = 0, pendingSeen = 0;
    for (int i = 0; i < 32; ++i) {
        const bool fresh = i % 4 == 3;
        testing_support::TempDir freshDir;
        const std::string dir = fresh ? freshDir.path() : reused.path();
        pid_t pid = Launch(dir, i + 1);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++kills;
        Save now = Read(dir);
        ASSERT_EQ(now.integrity, "ok") << "kill " << i;
        EXPECT_GE(now.balance, 0);
        EXPECT_GE(now.pending, 0);
        if (fresh) continue;
        EXPECT_GE(now.level, last.level) << "kill " << i << ": the level went back";
        EXPECT_GE(now.balance, last.balance) << "kill " << i << ": the balance went back";
        // Every won level owes at least one gem: a raise without gems paid or pending lost its reward.
        EXPECT_GE((now.balance + now.pending) - (last.balance + last.pending), now.level - last.level)
            << "kill " << i << ": a level raise lost its reward";
        raises += static_cast<int>(now.level - last.level);
        pendingSeen += now.pending > 0;
        last = now;
    }
    EXPECT_GE(kills, 30);

    // A clean start on the reused folder pays what is pending once, and boots into the run.
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy timeout 60 '") + MEGASTOMP_BINARY +
                      "' --headless --frames 120 --data-dir '" + reused.path() + "' 2>&1";
    const app_testing::ShellResult boot = app_testing::RunShell(cmd);
    const std::string& out = boot.out;
    ASSERT_EQ(boot.code, 0) << out;
    EXPECT_NE(out.find("state WaitingToStart"), std::string::npos) << out;
    Save after = Read(reused.path());
    EXPECT_EQ(after.pending, 0);
    EXPECT_EQ(after.balance, last.balance + last.pending);
    EXPECT_EQ(after.level, last.level);
    EXPECT_EQ(out.find("Paid the reward of level") != std::string::npos, last.pending > 0) << out;
    std::printf("%d kills, %d level raises in the reused folder, %d kills left a reward pending\n", kills, raises,
                pendingSeen);
}
