/*
 * Checks a key-value store that is used through static calls and kept in one SQLite file. The
 * fixture opens a database in its temporary directory before each test and closes it afterwards.
 * Several tests call Open a second time on the same path, so that what they read next comes from
 * the file and not from leftover state. Two tests go further and work on the file from outside:
 * one kills a process while it is writing, the other replaces the database with garbage.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/ExpectLogged.h"
#include "support/TempDir.h"

using engine::SettingsStore;

namespace {
class Store : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string db() const { return dir.File("settings.db"); }
    void SetUp() override { ASSERT_TRUE(SettingsStore::Open(db())); }
    void TearDown() override { SettingsStore::Close(); }
};
}  // namespace

TEST_F(Store, TypedValuesSurviveAReopen) {
    SettingsStore::SetInt("Current Level", 7);
    SettingsStore::SetFloat("CameraY", 12.5f);
    SettingsStore::SetString("AppClosedTicks", "638412345678901234");
    SettingsStore::Open(db());
    EXPECT_EQ(SettingsStore::GetInt("Current Level"), 7);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("CameraY"), 12.5f);
    EXPECT_EQ(SettingsStore::GetString("AppClosedTicks"), "638412345678901234");
}

TEST_F(Store, MissingKeysAndOtherTypesGiveTheDefault) {
    SettingsStore::SetFloat("f", 1.5f);
    EXPECT_EQ(SettingsStore::GetInt("absent", 3), 3);
    // The key exists but holds a float, so an int read gives the caller's 9 and does not convert
    // 1.5 to 1.
    EXPECT_EQ(SettingsStore::GetInt("f", 9), 9);
    EXPECT_EQ(SettingsStore::GetString("f", "x"), "x");
    EXPECT_FALSE(SettingsStore::HasKey("absent"));
    EXPECT_FALSE(SettingsStore::HasKey("absent")) << "a read writes nothing";
}

TEST_F(Store, DeleteKeyAndDeleteAll) {
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetInt("b", 2);
    SettingsStore::DeleteKey("a");
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    SettingsStore::DeleteAll();
    SettingsStore::Open(db());
    EXPECT_TRUE(SettingsStore::Keys().empty());
}

TEST_F(Store, AKilledWriterLosesNothingItAcknowledged) {
    // An SQLite connection must not be carried across a fork, so the parent closes its own first
    // and the child opens a new one.
    SettingsStore::Close();
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // If the child kept a read end, its writes would block on a full pipe instead of failing
        // once the parent is gone.
        close(pipefd[0]);
        SettingsStore::Open(db());
        for (int i = 0;; ++i) {
            SettingsStore::SetInt("key" + std::to_string(i), i);
            SettingsStore::SetString("text" + std::to_string(i), std::string(200, 'a' + i % 26));
            // The index is sent only after both setters have returned, so receiving i means that
            // key i and text i were acknowledged.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // With this end still open in the parent, the draining loop after the kill would never see end
    // of file.
    close(pipefd[1]);
    int last = -1, v;
    while (last < 300 && read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(pipefd[0], &v, sizeof v) == sizeof v) last = v;  // acknowledged before the kill
    close(pipefd[0]);
    // The child's loop has no normal end, so death by signal shows that it was stopped while
    // writing and did not leave through _exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(SettingsStore::Open(db()));
    EXPECT_TRUE(SettingsStore::lastQuarantinedPath().empty()) << "the database stays intact";
    // The child may have stored more than it reported; just the entries up to last are promised.
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(SettingsStore::GetInt("key" + std::to_string(i), -1), i) << "lost acknowledged key " << i;
        ASSERT_EQ(SettingsStore::GetString("text" + std::to_string(i)).size(), 200u);
    }
}

TEST_F(Store, ADamagedDatabaseIsMovedAsideAndAFreshOneStarts) {
    SettingsStore::SetInt("Total Money", 500);
    SettingsStore::Close();
    std::string garbage(8192, '\x5a');
    ASSERT_TRUE(engine::FileSystem::WriteText(db(), garbage));
    // The write-ahead log belongs to the old database and must not lie beside the garbage.
    // Removing a file that is absent merely returns false.
    std::filesystem::remove(db() + "-wal");
    testing_support::ExpectLogged movedAside(testing_support::ExpectLogged::kErrors,
                                             "could not be used (integrity check failed: file is not a database)");
    EXPECT_TRUE(SettingsStore::Open(db()));
    EXPECT_EQ(movedAside.count(), 1);
    EXPECT_FALSE(SettingsStore::lastQuarantinedPath().empty());
    EXPECT_TRUE(std::filesystem::exists(SettingsStore::lastQuarantinedPath()));
    EXPECT_EQ(SettingsStore::GetInt("Total Money", 0), 0);
    SettingsStore::SetInt("Total Money", 10);
    // Reopening makes the 10 come from the new file.
    SettingsStore::Open(db());
    EXPECT_EQ(SettingsStore::GetInt("Total Money", 0), 10) << "the fresh store works";
}
