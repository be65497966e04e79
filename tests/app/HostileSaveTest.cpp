// No stored value can stop the launch: the game boots and starts a run on settings files
// whose every key holds what this game never writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "support/TempDir.h"

namespace {
// Every key the game stores (the pending-reward record included).
const char* const kKeys[] = {"Current Level",
                             "CurrentCharacterType",
                             "ForceCharacterType",
                             "CurrentEnemyType",
                             "ForceEnemyType",
                             "Total Money",
                             "AppClosedTicks",
                             "FirstDamageUpgradeOffered",
                             "Sound On",
                             "Haptics On",
                             "unLockVipItem",
                             "ChangeCameraPosition",
                             "ChangeFightCameraPosition",
                             "ChangeWinCameraPosition",
                             "CameraX",
                             "CameraY",
                             "FightCameraRotationX",
                             "WinCameraZ",
                             "ApplyLevelTheme",
                             "ApplyBrickTheme",
                             "ChangeGroundColor",
                             "ChangeSandColor",
                             "ChangeGroundTexture",
                             "AppliedThemeIndex",
                             "AppliedTheme",
                             "AppliedBrickTheme",
                             "GroundTexture",
                             "ShowWater",
                             "ShowSky",
                             "EmptyEnvironmentColor",
                             "GroundColor",
                             "SandColor",
                             "levelEnter",
                             "levelFail",
                             "levelFinish",
                             "Rating_Presented_Count",
                             "Rating_Dismissed_Level",
                             "Rating_Presented",
                             "VELTO_RP_CumulatedPlayTime",
                             "VELTO_RP_Rated",
                             "VELTO_RP_RatedValue",
                             "VELTO_RP_PostponedTime",
                             "UACharacterWeapon",
                             "UACollectableDesign",
                             "UAForceCharacterWeapon",
                             "UAChangeCollectableDesign",
                             "DB_int_List",
                             "Pending Reward Gems",
                             "Pending Reward Level",
                             "Pending Reward Multiplied"};

// Plays one headless launch on the save in `dir`, appends what it printed to `out` and returns the
// exit code. The test must have written and closed settings.db in that folder beforehand.
int Boot(const std::string& dir, std::string& out) {
    // `timeout` kills a launch that hangs after 120 seconds, so a hang shows up as a failed run
    // instead of blocking the suite. Merging stderr into stdout lets the test search crash
    // messages too.
    std::string cmd = "SDL_AUDIODRIVER=dummy timeout 120 '" MEGASTOMP_BINARY
                      "' --headless --frames 600 --tap-at 2 --data-dir '" +
                      dir + "' 2>&1";
    app_testing::ShellResult r = app_testing::RunShell(cmd);
    out += r.out;
    return r.code;
}
}  // namespace

// Each case fills the `kind`, `ivalue`, `fvalue` and `svalue` columns, in that order. SQLite lets
// a column hold another type, so 'abc' stays text in the INTEGER column, and 1e300 fits a REAL
// though it is far beyond a 32-bit float.
TEST(HostileSave, EveryKeyHoldingHostileValuesStillBootsAndStartsTheRun) {
    // kind, ivalue, fvalue, svalue as SQL literals.
    const std::vector<std::pair<const char*, const char*>> values = {
        {"negative", "0, -5, NULL, NULL"},
        {"smallest int", "0, -2147483648, NULL, NULL"},
        {"largest int", "0, 2147483647, NULL, NULL"},
        {"beyond 32 bits", "0, 9223372036854775807, NULL, NULL"},
        {"text in an int", "0, 'abc', NULL, NULL"},
        {"huge float", "1, NULL, 1e300, NULL"},
        {"negative float", "1, NULL, -3.0e38, NULL"},
        {"junk text", "2, NULL, NULL, '{zz'"},
        {"unknown kind", "9, 1, 1, '1'"},
    };
    for (auto& [what, literal] : values) {
        SCOPED_TRACE(what);
        // A new folder for each case: CREATE TABLE would fail on the settings.db left by the
        // previous one.
        testing_support::TempDir data;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(data.File("settings.db").c_str(), &db), SQLITE_OK);
        // The INSERTs below name no columns, so this order must match the key followed by the four
        // literals.
        std::string sql =
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER,"
            " fvalue REAL, svalue TEXT);";
        // All keys get the same bad row, whatever type the game keeps under them. A key listed
        // twice in `kKeys` would break the primary key and fail the exec below.
        for (const char* key : kKeys)
            sql += std::string("INSERT INTO settings VALUES ('") + key + "', " + literal + ");";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the launch, so the test holds no handle on the database while the game
        // opens it.
        sqlite3_close(db);
        std::string out;
        int code = Boot(data.path(), out);
        // Shows only the last 3000 characters: 5000 characters are cut from 2000 on. The size test
        // keeps the unsigned subtraction from wrapping on shorter output.
        EXPECT_EQ(code, 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
        // A clean exit alone could mean the game sat on the title for all its frames; this state
        // shows the tap was taken.
        EXPECT_NE(out.find("state Playing"), std::string::npos)
            << "the tap started the run\n"
            << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
        // libstdc++ prints this when an exception goes uncaught.
        EXPECT_EQ(out.find("terminate called"), std::string::npos);
    }
}
