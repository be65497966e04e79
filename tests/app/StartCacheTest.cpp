// The data folder's caches seen from the real game: the first start fills them (every sound, the
// HUD's and the title's painted art, the fade's mask, the asset checks' pass), and a start whose
// every cache file is damaged or gone starts as usual, says nothing about it, and writes each
// file again as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "ShellRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

app_testing::ShellResult Start(const std::string& dataDir) {
    return app_testing::RunShell("MEGASTOMP_DATA_DIR='" + dataDir +
                                 "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' --headless --frames 120 --quiet 2>&1");
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every cache file by its path inside the cache folder.
std::map<std::string, std::string> CacheFiles(const testing_support::TempDir& data) {
    std::map<std::string, std::string> out;
    const fs::path root = data.File("cache");
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) out[fs::relative(entry.path(), root).string()] = FileBytes(entry.path());
    return out;
}

bool HasFileStartingWith(const std::map<std::string, std::string>& files, const std::string& prefix) {
    for (const auto& [name, bytes] : files)
        if (name.rfind(prefix, 0) == 0 && !bytes.empty()) return true;
    return false;
}

// The names of the files that are not as in `expected` (missing, different or new).
std::string Differences(const std::map<std::string, std::string>& expected,
                        const std::map<std::string, std::string>& found) {
    std::string out;
    for (const auto& [name, bytes] : expected) {
        auto it = found.find(name);
        if (it == found.end() || it->second != bytes) out += name + " ";
    }
    for (const auto& [name, bytes] : found)
        if (!expected.count(name)) out += name + " (new) ";
    return out;
}

}  // namespace

TEST(StartCache, EveryDamagedOrMissingCacheFileIsWrittenAgainSilently) {
    testing_support::TempDir data;
    const app_testing::ShellResult first = Start(data.path());
    ASSERT_EQ(first.code, 0) << first.out;
    const std::map<std::string, std::string> made = CacheFiles(data);
    for (const char* prefix : {"sounds/", "art/ui_", "art/title_Gear-", "art/fade_hole-", "checks/levels.ok"})
        EXPECT_TRUE(HasFileStartingWith(made, prefix)) << prefix;
    for (const auto& [name, bytes] : made) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;

    // A warm start reads them and leaves them as they are.
    ASSERT_EQ(Start(data.path()).code, 0);
    EXPECT_EQ(Differences(made, CacheFiles(data)), "");

    // Each file damaged in one of four ways, in turn.
    int which = 0;
    for (const auto& [name, bytes] : made) {
        const std::string path = data.File("cache/" + name);
        int damage = which++ % 4;
        // A start reads a sound's header only; its samples are checked when it is first played
        // (the sound test holds that), so a sound's damage here is one its header shows.
        if (damage == 2 && name.rfind("sounds/", 0) == 0) damage = 1;
        switch (damage) {
            case 0: fs::remove(path); break;
            case 1: std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2); break;
            case 2: {
                std::string flipped = bytes;
                flipped[flipped.size() * 3 / 4] ^= 0x08;
                std::ofstream(path, std::ios::binary | std::ios::trunc) << flipped;
                break;
            }
            default: std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes << "stale tail"; break;
        }
    }
    const app_testing::ShellResult damaged = Start(data.path());
    ASSERT_EQ(damaged.code, 0) << damaged.out;
    EXPECT_EQ(damaged.out.find("cache"), std::string::npos) << damaged.out;
    EXPECT_EQ(Differences(made, CacheFiles(data)), "");
}
