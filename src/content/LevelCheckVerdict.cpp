#include "content/LevelCheckVerdict.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/CacheFile.h"
#include "platform/core/FileSystem.h"
#include "platform/loop/Application.h"

namespace content::level_check_verdict {

namespace {

namespace fs = std::filesystem;

// Bump when the level checks themselves change what they accept.
constexpr std::uint32_t kChecksRevision = 1;
const std::string kPassText = "levels sound";

// A chunk at a time through one buffer: the font alone is megabytes.
bool HashFile(const std::string& path, std::vector<std::uint8_t>& buffer, std::uint64_t& h) {
    engine::FileReader in(path);
    if (!in.opened()) return false;
    for (;;) {
        const size_t got = in.ReadSome(buffer.data(), buffer.size());
        if (in.failed()) return false;
        h = engine::cache_file::Hash(buffer.data(), got, h);
        if (got < buffer.size()) return true;
    }
}

// The executable's size and modification time stand for the code: a rebuilt game checks again.
bool HashExecutable(std::uint64_t& h) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    const std::uintmax_t size = fs::file_size(exe, ec);
    if (ec) return false;
    const auto written = fs::last_write_time(exe, ec).time_since_epoch().count();
    if (ec) return false;
    h = engine::cache_file::Hash(&size, sizeof size, h);
    h = engine::cache_file::Hash(&written, sizeof written, h);
    return true;
}

}  // namespace

std::uint64_t KeyFor(const std::string& assetRoot) {
    // The files the game reads are those its asset index lists (sorted folder by folder).
    std::vector<std::string> files;
    std::string error;
    if (!engine::FileSystem::ListFiles(assetRoot, files, error) || files.empty()) return 0;
    std::uint64_t h = engine::cache_file::Hash(&kChecksRevision, sizeof kChecksRevision);
    h = engine::cache_file::Hash(engine::Application::version(), h);
    if (!HashExecutable(h)) return 0;
    std::vector<std::uint8_t> buffer(256 * 1024);
    for (const std::string& f : files) {
        h = engine::cache_file::Hash(f, h);
        if (!HashFile(engine::JoinPath(assetRoot, f), buffer, h)) return 0;
    }
    return h == 0 ? 1 : h;
}

std::string PathOf() {
    return (fs::path(engine::Application::persistentDataPath()) / "cache" / "checks" / "levels.ok").string();
}

bool Passed(std::uint64_t key) {
    if (key == 0) return false;
    std::vector<std::uint8_t> payload;
    return engine::cache_file::Read(PathOf(), key, payload) && std::string(payload.begin(), payload.end()) == kPassText;
}

void RecordPass(std::uint64_t key) {
    if (key == 0) return;
    engine::cache_file::Write(PathOf(), key, std::vector<std::uint8_t>(kPassText.begin(), kPassText.end()));
}

}  // namespace content::level_check_verdict
