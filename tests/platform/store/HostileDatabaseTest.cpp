// Settings files that SQLite itself accepts but that hold what this game never writes: every
// one must open, read as defaults with an error line, keep its sound rows, and mend on the
// next set.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/ExpectLogged.h"
#include "support/TempDir.h"

using engine::SettingsStore;

namespace {
// Column types in SQLite are a preference and not a check, so even this schema keeps text such as
// 'abc', or a blob, in an INTEGER column. That is why most bad rows below can use it.
constexpr const char* kOurSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue "
    "TEXT);";
// The same columns without the constraints, as an older or foreign writer could leave them.
constexpr const char* kLooseSchema = "CREATE TABLE settings (key TEXT PRIMARY KEY, kind, ivalue, fvalue, svalue);";

// Writes a database through plain SQLite, bypassing the store. The file must not hold a settings
// table yet, or CREATE TABLE fails. A failed ASSERT leaves just this function, and the calling
// test runs on.
void Build(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);
}

// One bad row, the schema that lets it in, and the key to read it by. The key is null where the
// row has no text key to ask for.
struct HostileRow {
    const char* what;
    const char* schema;
    const char* rows;  // inserted after a sound row ("Sound On", int 1)
    const char* key;   // the hostile key read back
};

// The second column gives the kind: 0 reads ivalue, 1 reads fvalue and 2 reads svalue. 1e999
// overflows to infinity, while 1e300 fits a double but not a float. A NULL key needs the loose
// schema, because SQLite allows NULL in a text primary key unless NOT NULL is stated.
const std::vector<HostileRow> kRows = {
    {"a NULL key", kLooseSchema, "INSERT INTO settings VALUES (NULL, 0, 5, NULL, NULL);", nullptr},
    {"a blob key", kLooseSchema, "INSERT INTO settings VALUES (x'6162', 0, 5, NULL, NULL);", nullptr},
    {"a text integer", kOurSchema, "INSERT INTO settings VALUES ('Total Money', 0, 'abc', NULL, NULL);", "Total Money"},
    {"an infinite integer", kOurSchema, "INSERT INTO settings VALUES ('Total Money', 0, 1e999, NULL, NULL);",
     "Total Money"},
    {"a NULL integer", kOurSchema, "INSERT INTO settings VALUES ('Total Money', 0, NULL, NULL, NULL);", "Total Money"},
    {"a blob integer", kOurSchema, "INSERT INTO settings VALUES ('Total Money', 0, x'00ff', NULL, NULL);",
     "Total Money"},
    {"an unknown kind", kOurSchema, "INSERT INTO settings VALUES ('Total Money', 7, 5, NULL, NULL);", "Total Money"},
    {"a text kind", kLooseSchema, "INSERT INTO settings VALUES ('Total Money', 'int', 5, NULL, NULL);", "Total Money"},
    {"an infinite float", kOurSchema, "INSERT INTO settings VALUES ('CameraY', 1, NULL, 1e999, NULL);", "CameraY"},
    {"a float out of range", kOurSchema, "INSERT INTO settings VALUES ('CameraY', 1, NULL, 1e300, NULL);", "CameraY"},
    {"a text float", kOurSchema, "INSERT INTO settings VALUES ('CameraY', 1, NULL, 'x', NULL);", "CameraY"},
    {"a NULL string", kOurSchema, "INSERT INTO settings VALUES ('AppClosedTicks', 2, NULL, NULL, NULL);",
     "AppClosedTicks"},
    {"a blob string", kOurSchema, "INSERT INTO settings VALUES ('AppClosedTicks', 2, NULL, NULL, x'00');",
     "AppClosedTicks"},
};

class HostileDatabase : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string db() const { return dir.File("settings.db"); }
    // TearDown runs before the fixture's members are destroyed, so the store lets go of its file
    // before the temporary directory object goes away.
    void TearDown() override { SettingsStore::Close(); }
};
}  // namespace

TEST_F(HostileDatabase, BadRowsReadAsTheDefaultOnceLoggedAndAreRewrittenOnTheNextSet) {
    using testing_support::ExpectLogged;
    // Declared outside the loop so that it spans all rows. The pattern has one branch for a bad
    // value under a readable key and one for a row without a text key.
    ExpectLogged badRows(ExpectLogged::kErrors,
                         ExpectLogged::Pattern("^Settings: (the stored value of '[^']+' is unusable \\(.+\\); the "
                                               "default is used until it is set again|a row without a text key was "
                                               "skipped)$"));
    for (const HostileRow& c : kRows) {
        SCOPED_TRACE(c.what);
        // The store is closed before its file is removed, and the file has to go because Build
        // creates the table anew for each row.
        SettingsStore::Close();
        std::filesystem::remove(db());
        Build(db(), std::string(c.schema) + "INSERT INTO settings VALUES ('Sound On', 0, 1, NULL, NULL);" + c.rows);
        // The history is cleared before opening, so the lines counted below belong to this row,
        // including those written while the file is loaded.
        engine::Debug::ClearHistory();
        ASSERT_TRUE(SettingsStore::Open(db()));
        EXPECT_TRUE(SettingsStore::lastQuarantinedPath().empty()) << "a file SQLite accepts is mended row by row";
        EXPECT_EQ(SettingsStore::GetInt("Sound On", 0), 1) << "the sound rows stay";
        // A row without a text key cannot be read or set by name, so the log line is all there is
        // to check.
        if (!c.key) {
            EXPECT_TRUE(engine::Debug::HistoryContains("without a text key", engine::LogType::Error));
            continue;
        }
        // The defaults 77, 2.5 and "d" appear in none of the rows, so getting them back shows that
        // no part of the stored value came through.
        EXPECT_EQ(SettingsStore::GetInt(c.key, 77), 77);
        EXPECT_FLOAT_EQ(SettingsStore::GetFloat(c.key, 2.5f), 2.5f);
        EXPECT_EQ(SettingsStore::GetString(c.key, "d"), "d");
        // A key with an unusable value counts as missing, in line with the getters that return the
        // default.
        EXPECT_FALSE(SettingsStore::HasKey(c.key));
        // Three getters and HasKey have asked for the key by now, and still there must be exactly
        // one line naming it.
        size_t errors = 0;
        for (auto& [type, line] : engine::Debug::History())
            if (type == engine::LogType::Error && line.find(c.key) != std::string::npos) ++errors;
        EXPECT_EQ(errors, 1u) << "one error line, however often it is read";
        SettingsStore::SetInt(c.key, 12);
        // The store is opened again between the set and the read, so the check reaches beyond the
        // state the set left behind.
        ASSERT_TRUE(SettingsStore::Open(db()));
        EXPECT_EQ(SettingsStore::GetInt(c.key, 0), 12) << "the next set rewrote the row";
    }
}

TEST_F(HostileDatabase, IntegersBeyond32BitsReadAsTheDefaultForIntAndExactlyFor64Bit) {
    // 2147483648 is one more than the largest 32-bit integer, and the second value is the smallest
    // 64-bit one.
    Build(db(), std::string(kOurSchema) +
                    "INSERT INTO settings VALUES ('big', 0, 2147483648, NULL, NULL);"
                    "INSERT INTO settings VALUES ('low', 0, -9223372036854775808, NULL, NULL);");
    ASSERT_TRUE(SettingsStore::Open(db()));
    // Cleared after opening, so the message found below must come from the read: the row itself is
    // sound and is a problem just for the 32-bit getter.
    engine::Debug::ClearHistory();
    testing_support::ExpectLogged tooBig(
        testing_support::ExpectLogged::kErrors,
        "Settings: the stored value of 'big' (2147483648) does not fit a 32-bit integer");
    // The default is returned rather than a cut-off value, which would typically wrap to
    // -2147483648.
    EXPECT_EQ(SettingsStore::GetInt("big", 3), 3);
    EXPECT_TRUE(engine::Debug::HistoryContains("does not fit a 32-bit integer", engine::LogType::Error));
    // Asking for the same key as 64 bits gives the stored number, so the failed 32-bit read did
    // not discard it.
    EXPECT_EQ(SettingsStore::GetInt64("big", 3), 2147483648LL);
    EXPECT_EQ(SettingsStore::GetInt64("low", 3), INT64_MIN);
    // The largest value catches a detour through a double, whose 53 bits of precision would round
    // it up by one.
    SettingsStore::SetInt64("big", INT64_MAX);
    ASSERT_TRUE(SettingsStore::Open(db()));
    EXPECT_EQ(SettingsStore::GetInt64("big", 0), INT64_MAX);
}

TEST_F(HostileDatabase, OtherSchemasAreMovedAsideForAFreshStore) {
    // The first two lack the expected columns or are not a table at all. The third has the right
    // columns, but nothing stops it from holding two rows for one key. None of these can be mended
    // row by row, so the whole file is replaced.
    const std::vector<std::pair<const char*, const char*>> schemas = {
        {"other columns", "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b');"},
        {"a view named settings", "CREATE TABLE t (x); CREATE VIEW settings AS SELECT x FROM t;"},
        {"no key uniqueness",
         "CREATE TABLE settings (key TEXT, kind INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT);"},
    };
    using testing_support::ExpectLogged;
    ExpectLogged movedAside(ExpectLogged::kErrors,
                            ExpectLogged::Pattern("^Settings database '.+' could not be used \\(.+\\); moved aside "
                                                  "to '.+' and started a fresh one$"));
    for (auto& [what, sql] : schemas) {
        SCOPED_TRACE(what);
        SettingsStore::Close();
        std::filesystem::remove(db());
        Build(db(), sql);
        ASSERT_TRUE(SettingsStore::Open(db()));
        // A write followed by another open shows that the fresh file is usable and is accepted the
        // next time.
        SettingsStore::SetInt("Current Level", 4);
        ASSERT_TRUE(SettingsStore::Open(db()));
        EXPECT_EQ(SettingsStore::GetInt("Current Level", 0), 4) << "the store works after the swap";
    }
    // Each pass opens the store twice, but just the first open may move a file aside. A count
    // above three would mean that a fresh store was rejected as well.
    EXPECT_EQ(movedAside.count(), static_cast<int>(schemas.size())) << "one line for each file moved aside";
}

TEST_F(HostileDatabase, ATransactionLandsWhole) {
    ASSERT_TRUE(SettingsStore::Open(db()));
    {
        // The two sets belong to this object's lifetime and land together when the block ends. The
        // block therefore has to close before the store is opened again below.
        SettingsStore::Transaction together;
        SettingsStore::SetInt("Current Level", 5);
        SettingsStore::SetInt64("Pending Reward Gems", 40);
        // Not yet visible to another connection.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM settings", -1, &q, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        // The query succeeds, so the table already exists, yet it counts 0 rows although two
        // values have been set.
        EXPECT_EQ(sqlite3_column_int(q, 0), 0);
        // The statement is finalized first because sqlite3_close refuses while one is open. A
        // reader left behind could also hold a lock that keeps the transaction from committing.
        sqlite3_finalize(q);
        sqlite3_close(other);
    }
    ASSERT_TRUE(SettingsStore::Open(db()));
    // Both values must be there after the block, as either one alone would mean that the pair was
    // split.
    EXPECT_EQ(SettingsStore::GetInt("Current Level", 0), 5);
    EXPECT_EQ(SettingsStore::GetInt64("Pending Reward Gems", 0), 40);
}
