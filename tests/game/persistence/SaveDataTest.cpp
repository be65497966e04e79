/*
 * Checks the layer that keeps settings on disk: how simple values are written and read back, how
 * accessors, data assets and step counters are bound to their keys, and what damaged content turns
 * into. The fixture opens a settings file in a temporary folder, and Restart opens the same path
 * again, which shows what had really been written. The later tests cover the repeating level and
 * theme lookup and the remote configuration, whose answers depend on authored values, override
 * flags, stored debug values and the kind of build.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/persistence/DataBankSaver.h"
#include "game/persistence/GameParams.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/persistence/SaveData.h"
#include "platform/core/AssetIndex.h"
#include "platform/core/Assets.h"
#include "platform/loop/Application.h"
#include "platform/store/SettingsStore.h"
#include "support/ExpectLogged.h"
#include "support/TempDir.h"

using namespace game;

namespace {
class Saves : public ::testing::Test {
protected:
    // As a member it outlives TearDown, so the store is closed before the folder goes away.
    testing_support::TempDir dir;
    void SetUp() override { engine::SettingsStore::Open(dir.File("settings.db")); }
    void TearDown() override { engine::SettingsStore::Close(); }
    // A new process on the same data folder: the store is read from disk again.
    void Restart() { engine::SettingsStore::Open(dir.File("settings.db")); }
    static std::string Unique(const char* base) {
        // The counter is static and names do not repeat within a process. That matters because
        // tables such as DataBankSaver's are static too and keep their keys after a test has
        // ended.
        static int n = 0;
        return std::string(base) + std::to_string(++n);
    }
};
}  // namespace

TEST_F(Saves, BoolsAreStoredAsOneAndZero) {
    SaveData::SetInt("flag", 2);
    EXPECT_FALSE(SaveData::GetBool("flag", true)) << "only exactly 1 reads as true";
    EXPECT_TRUE(SaveData::GetBool("absent", true));
    SaveData::SetBool("flag", true);
    EXPECT_EQ(SaveData::GetInt("flag"), 1);
}

TEST_F(Saves, LongsRoundTripExactly) {
    // The values include both ends of the 64-bit range. 638412345678901234 is above 2^53 and would
    // be rounded if it passed through a double anywhere.
    for (std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{638412345678901234},
                           std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        SaveData::SetLong("AppClosedTicks", v);
        EXPECT_EQ(SaveData::GetLong("AppClosedTicks", 0), v);
    }
}

TEST_F(Saves, ADamagedLongReadsAsTheDefaultInsteadOfFailing) {
    testing_support::ExpectLogged damaged(
        testing_support::ExpectLogged::kErrors,
        testing_support::ExpectLogged::Pattern("^Stored value of 'VELTO_RP_PostponedTime' is not a whole number "
                                               "\\('.*'\\); using 77$"));
    // The damage includes trailing letters, a number too large for 64 bits and a leading space. A
    // lenient parser would read "12ab" as 12 and " 5" as 5; here the default 77 is expected
    // instead.
    for (const char* bad : {"", "12ab", "9999999999999999999999", " 5"}) {
        SaveData::SetString("VELTO_RP_PostponedTime", bad);
        EXPECT_EQ(SaveData::GetLong("VELTO_RP_PostponedTime", 77), 77) << "'" << bad << "'";
    }
    // One message per failed read, so a damaged value is reported and not silently replaced.
    EXPECT_EQ(damaged.count(), 4);
}

TEST_F(Saves, BindingAnAccessorTwiceSubscribesAndLoadsOnce) {
    std::string key = Unique("Progress_");
    SaveData::SetInt(key, 40);
    IntDataAccessor acc(key);
    int notified = 0;
    // The listener is added before the first binding, so it hears the load of 40. The second
    // binding must not notify again, which leaves the count at 1.
    acc.AddOnValueChange(engine::Callback<int>::Lambda(this, 1, [&](int) { ++notified; }));
    SaveData::RegisterSavedDataAccessor<int>(acc, 0);
    SaveData::RegisterSavedDataAccessor<int>(acc, 0);
    EXPECT_EQ(acc.Value(), 40);
    EXPECT_EQ(notified, 1);
    acc.SetValue(60);
    // Nothing is flushed by hand between the change and the reopening, so 60 must already be on
    // disk.
    Restart();
    EXPECT_EQ(SaveData::GetInt(key), 60) << "a change is written at once";
}

TEST_F(Saves, BindingAnAssetWithNoStoredValueWritesItsDefault) {
    IntScriptableData money;
    money.name = Unique("Total Money ");
    money.m_editorValue = 5;
    money.Enable();
    // The asset's name serves as its key. Nothing is stored under it, so the default 0 given here
    // replaces the authored 5.
    SaveData::RegisterSavedDataBank<int>(&money, 0);
    EXPECT_EQ(money.Value(), 0);
    EXPECT_TRUE(SaveData::HasKey(money.name)) << "the default differs from the authored value: it is written";
    money.SetValue(250);
    EXPECT_EQ(SaveData::GetInt(money.name), 250);
}

TEST_F(Saves, BindingAnUnsupportedTypeIsRejected) {
    StringScriptableData s;
    s.name = Unique("text");
    s.Enable();
    // The refusal comes when the asset is bound, not later at the first change.
    EXPECT_THROW(SaveData::RegisterSavedDataBank<std::string>(&s, ""), std::logic_error);
}

TEST_F(Saves, EnumsAreStoredAsIntegers) {
    // B is 7 although it is second in the list, so the stored number shows that the enum's value
    // is used and not its position.
    enum class Mode { A = 0, B = 7 };
    ScriptableData<Mode> mode;
    mode.name = Unique("mode");
    mode.Enable();
    SaveData::RegisterSavedDataBankEnum<Mode>(&mode, Mode::A);
    mode.SetValue(Mode::B);
    EXPECT_EQ(SaveData::GetInt(mode.name), 7);
}

TEST_F(Saves, AStepCounterChangeSurvivesACrashWithoutFocusLoss) {
    std::string key = Unique("playerDamageStep");
    DataProvider<int>::SetValue(DataKey(key), 0);
    // From here on a change to this key is written to the stored table; the 3 set below depends on
    // it.
    DataBankSaver<int>::RegisterKeyForPersistence(key);
    DataProvider<int>::SetValue(DataKey(key), 3);
    Restart();  // no focus loss, no quit: as after a crash
    DataBankSaver<int>::LoadFromSaved();
    EXPECT_EQ(DataBankSaver<int>::_keysToPersist().at(key), 3);
    // Restart reopens the store but leaves static tables in memory, so the stored JSON is read
    // directly as well: it must map the key to 3.
    auto stored = nlohmann::json::parse(SaveData::GetString(DataBankSaver<int>::DataBankSaveKey()));
    EXPECT_EQ(stored[key], 3);
}

TEST_F(Saves, AnUnreadableStepTableStartsEmpty) {
    SaveData::SetString(DataBankSaver<int>::DataBankSaveKey(), "{not json");
    testing_support::ExpectLogged unreadable(testing_support::ExpectLogged::kErrors,
                                             "cannot be read ([json.exception.parse_error.101]");
    DataBankSaver<int>::LoadFromSaved();
    EXPECT_EQ(unreadable.count(), 1);
    // The table is static and may hold keys from earlier tests, so being empty means that the
    // failed load also drops what was there.
    EXPECT_TRUE(DataBankSaver<int>::_keysToPersist().empty());
}

TEST(GameParamsTest, LevelsAndThemesRepeat) {
    GameParams p;
    // The integers just lend their addresses as distinct level pointers, which are compared and
    // never followed. The vector has its final size from the start, so the addresses stay valid.
    std::vector<int> ids(12);
    for (auto& i : ids) p.levels.push_back(reinterpret_cast<Level*>(&i));
    // With 12 levels the index wraps: 12 % 12 = 0, and 25 % 12 = 1 below.
    EXPECT_EQ(p.GetLevel(12), p.levels[0]);
    EXPECT_EQ(p.GetLevel(25), p.levels[1]);
    std::vector<int> themes(4);
    for (auto& t : themes) p.levelThemes.push_back(reinterpret_cast<LevelTheme*>(&t));
    struct Case {
        int level, theme;
    };
    // A theme lasts five levels and the four themes repeat: level 9 gives 9 / 5 = 1, level 19
    // gives 3, and level 20 gives 4, which wraps to 0.
    for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{19, 3}, Case{20, 0}})
        EXPECT_EQ(p.GetLevelTheme(c.level), p.levelThemes[c.theme]) << "level " << c.level;
    GameParams empty;
    // An empty list has nothing to wrap around, so the lookup throws.
    EXPECT_THROW(empty.GetLevel(0), std::out_of_range);
}

TEST_F(Saves, RemoteConfigPlayerValuesAndDebugOverrides) {
    RemoteConfigParams p;
    p.enableIdleUpgrades = true;  // an authored value without its override flag does nothing
    p.useWeapons = true;
    p.weaponFrequency = 9;
    EXPECT_FALSE(p.UseWeapons());
    EXPECT_FALSE(p.EnableIdleUpgrades());
    EXPECT_FALSE(p.AutoIdleUpgrades());
    EXPECT_FALSE(p.AutoBaseCurrency());
    EXPECT_FALSE(p.EnableAutoDifficulty());
    // The authored 9 is ignored because its override flag is not set; 5 is the player-build value.
    EXPECT_EQ(p.WeaponFrequency(), 5);
    EXPECT_EQ(p.StartBiggerMinLevel(), 3);
    EXPECT_EQ(p.IdleIncomeRvMultiplier(), 2);
    EXPECT_EQ(p.IdleIncomeMinLevel(), 3);
    EXPECT_EQ(p.InterstitialMinLevel(), 1);
    EXPECT_FLOAT_EQ(p.InterstitialInterval(), 20.f);
    EXPECT_FLOAT_EQ(p.InterstitialRewardVideoInterval(), 20.f);
    EXPECT_TRUE(p.InterstitialBeforeEndScreen());

    p.overrideEnableIdleUpgrades = true;
    EXPECT_TRUE(p.EnableIdleUpgrades()) << "a set override flag puts the authored value in force";
    SaveData::SetBool("UAOverrideEnableIdleUpgrades", true);
    // The debug pair says false and the authored pair says true, so the result tells which one
    // won: false in a development build, true in a player build.
    SaveData::SetBool("UAEnableIdleUpgrades", false);
    bool dev = engine::Application::isDevelopmentBuild();
    EXPECT_EQ(p.EnableIdleUpgrades(), !dev) << "in a development build the debug value wins over the authored one";
    SaveData::SetBool("OverrideLoseConditions", true);
    SaveData::SetBool("LoseIfEatingTooMuchPills", true);
    EXPECT_EQ(p.LoseIfEatingTooMuchPills(), dev) << "debug overrides act in development builds only";
    // The group override is on, but no value was stored for this condition, so it reads as false
    // in either kind of build.
    EXPECT_FALSE(p.LoseIfAllProgressLost());
}

// The shipped configuration turns weapons on every fifth level and idle upgrades on (bought, not
// automatic); with its override flags cleared the same file gives the player-build values.
TEST_F(Saves, ShippedRemoteConfigAndItsOverridesOff) {
    auto& reg = engine::AssetRegistry::Get();
    std::string text;
    ASSERT_TRUE(
        engine::FileSystem::ReadText(engine::AssetRegistry::DefaultRoot() + "/Config/RemoteConfigParams.json", text));
    nlohmann::json j = nlohmann::json::parse(text);
    // Each version goes in a folder of its own under a name of its own: the registry keeps what
    // other tests registered, and the resource path answers with the last one loaded.
    int version = 0;
    // Takes the JSON by value, so renaming the copy leaves `j` as it was for the second version.
    auto load = [&](nlohmann::json json) {
        json["name"] = Unique("RemoteConfigParams");
        const std::string root = dir.File("assets" + std::to_string(++version));
        engine::FileSystem::CreateDirectories(root + "/Config");
        engine::FileSystem::WriteText(root + "/Config/RemoteConfigParams.json", json.dump());
        // The type registration lasts for the whole process, and another test may already have
        // made it.
        if (!reg.HasType("RemoteConfigParams")) RemoteConfigParams::RegisterAssetType();
        // The index is built from the files on disk, so it is written after the asset and before
        // the folder is loaded.
        engine::asset_index::WriteFromDisk(root);
        reg.LoadDirectory(root);
        return RemoteConfigParams::Instance();
    };
    RemoteConfigParams* shipped = load(j);
    ASSERT_NE(shipped, nullptr) << "the asset answers at \"Config/RemoteConfigParams\"";
    EXPECT_TRUE(shipped->UseWeapons());
    EXPECT_EQ(shipped->WeaponFrequency(), 5);
    EXPECT_TRUE(shipped->EnableIdleUpgrades());
    EXPECT_FALSE(shipped->AutoIdleUpgrades());
    EXPECT_EQ(shipped->StartBiggerMinLevel(), 3);
    EXPECT_EQ(shipped->IdleIncomeRvMultiplier(), 2);

    // `value` is a reference, so this edits `j` in place. Keys that begin with "override" become
    // false while the authored values stay, which shows that the flags alone decide whether those
    // values count.
    for (auto& [key, value] : j.items())
        if (key.rfind("override", 0) == 0) value = false;
    RemoteConfigParams* off = load(j);
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->UseWeapons());
    EXPECT_FALSE(off->EnableIdleUpgrades());
    EXPECT_FALSE(off->AutoIdleUpgrades());
    EXPECT_FALSE(off->AutoBaseCurrency());
    EXPECT_FALSE(off->EnableAutoDifficulty());
    EXPECT_EQ(off->WeaponFrequency(), 5);
    EXPECT_EQ(off->StartBiggerMinLevel(), 3);
    EXPECT_EQ(off->IdleIncomeRvMultiplier(), 2);
    EXPECT_EQ(off->IdleIncomeMinLevel(), 3);
    EXPECT_EQ(off->InterstitialMinLevel(), 1);
    EXPECT_FLOAT_EQ(off->InterstitialInterval(), 20.f);
}
