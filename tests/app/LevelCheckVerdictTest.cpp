// The level checks' recorded pass (cache/checks/levels.ok in the data folder): a start trusts it
// only for the same asset files, a damaged record means the checks run again, and a start that
// trusts it plays exactly as one that ran every check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellRun.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

app_testing::ShellResult RunLevelCheck(const std::string& args, const std::string& dataDir,
                                       const std::string& assets = "") {
    std::string env = assets.empty() ? "" : "MEGASTOMP_ASSETS='" + assets + "' ";
    return app_testing::RunShell(env + "MEGASTOMP_DATA_DIR='" + dataDir +
                                 "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' " + args + " 2>&1");
}

std::string VerdictFile(const testing_support::TempDir& data) { return data.File("cache/checks/levels.ok"); }

std::string Bytes(const std::string& path) {
    std::string text;
    engine::FileSystem::ReadText(path, text);
    return text;
}

void CopyAssets(const testing_support::TempDir& to) {
    fs::copy(engine::AssetRegistry::DefaultRoot(), to.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

const std::string kBoot = "--headless --frames 1 --quiet";

}  // namespace

// A level that no longer builds is caught although a pass was recorded for the files before.
TEST(LevelCheckVerdict, APassIsTrustedOnlyForTheSameAssetFiles) {
    testing_support::TempDir data, assets;
    CopyAssets(assets);
    ASSERT_EQ(RunLevelCheck(kBoot, data.path(), assets.path()).code, 0);
    ASSERT_TRUE(fs::exists(VerdictFile(data)));

    const std::string level = assets.File("levels/Level05.json");
    std::string text = Bytes(level);
    const std::string field = "\"levelTemplate\": \"Level05\"";
    ASSERT_NE(text.find(field), std::string::npos) << text.substr(0, 300);
    text.replace(text.find(field), field.size(), "\"levelTemplate\": \"NoSuchLevel\"");
    ASSERT_TRUE(engine::FileSystem::WriteText(level, text));

    app_testing::ShellResult r = RunLevelCheck(kBoot, data.path(), assets.path());
    EXPECT_NE(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("'NoSuchLevel'"), std::string::npos) << r.out;
}

// The key holds every byte of every asset file: a change at the end of the megabytes of the font
// (read and hashed a piece at a time) is another key, so the checks run and record anew.
TEST(LevelCheckVerdict, AChangeAnywhereInAnAssetFileIsAnotherKey) {
    testing_support::TempDir data, assets;
    CopyAssets(assets);
    ASSERT_EQ(RunLevelCheck(kBoot, data.path(), assets.path()).code, 0);
    const std::string record = Bytes(VerdictFile(data));
    ASSERT_FALSE(record.empty());
    ASSERT_EQ(RunLevelCheck(kBoot, data.path(), assets.path()).code, 0);
    EXPECT_EQ(Bytes(VerdictFile(data)), record);  // the same files: the same key

    const std::string font = assets.File("fonts/wqy-microhei.ttc");
    std::string bytes = Bytes(font);
    ASSERT_GT(bytes.size(), 1u << 20);
    bytes[bytes.size() - 2] = static_cast<char>(bytes[bytes.size() - 2] ^ 0x01);
    std::ofstream(font, std::ios::binary | std::ios::trunc) << bytes;
    app_testing::ShellResult r = RunLevelCheck(kBoot, data.path(), assets.path());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string changed = Bytes(VerdictFile(data));
    EXPECT_FALSE(changed.empty());
    EXPECT_NE(changed, record);
}

// A record cut short, changed or emptied is not trusted: the checks run, pass, and the same record
// is written again.
TEST(LevelCheckVerdict, ADamagedRecordIsCheckedAgainAndWrittenAnew) {
    testing_support::TempDir data;
    ASSERT_EQ(RunLevelCheck(kBoot, data.path()).code, 0);
    const std::string sound = Bytes(VerdictFile(data));
    ASSERT_FALSE(sound.empty());
    std::string flipped = sound;
    flipped.back() = static_cast<char>(flipped.back() ^ 0x20);
    for (const std::string& damaged : {sound.substr(0, sound.size() / 2), flipped, std::string()}) {
        ASSERT_TRUE(engine::FileSystem::WriteText(VerdictFile(data), damaged));
        app_testing::ShellResult r = RunLevelCheck(kBoot, data.path());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(Bytes(VerdictFile(data)), sound);
    }
}

// A start that trusts the record builds the levels later than one that checks them: the recorded
// first attempt plays the same either way.
TEST(LevelCheckVerdict, AStartThatTrustsTheRecordPlaysTheSameAttempt) {
    testing_support::TempDir warm, fresh, played;
    ASSERT_EQ(RunLevelCheck(kBoot, warm.path()).code, 0);
    fs::create_directories(played.File("cache"));
    fs::copy(warm.File("cache"), played.File("cache"), fs::copy_options::recursive);
    const std::string attempt = "--headless --autoplay --levels 1 --seed 1 --video instant --quiet";
    app_testing::ShellResult cold = RunLevelCheck(attempt, fresh.path());
    app_testing::ShellResult trusted = RunLevelCheck(attempt, played.path());
    ASSERT_EQ(cold.code, 0) << cold.out;
    ASSERT_EQ(trusted.code, 0) << trusted.out;
    auto summary = [](const std::string& out) {
        const size_t at = out.find("summary:");
        return out.substr(at, out.find('\n', at) - at);
    };
    ASSERT_NE(cold.out.find("summary:"), std::string::npos) << cold.out;
    ASSERT_NE(trusted.out.find("summary:"), std::string::npos) << trusted.out;
    EXPECT_EQ(summary(trusted.out), summary(cold.out));
}
