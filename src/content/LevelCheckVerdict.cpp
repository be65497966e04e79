#include "content/LevelCheckVerdict.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/CacheFile.h"
#include "platform/loop/Application.h"

namespace content::level_check_verdict {

namespace {

namespace fs = std::filesystem;

// Bump when the level checks themselves change what they accept.
constexpr std::uint32_t kChecksRevision = 1;
const std::string kPassText = "levels sound";

bool HashFile(const fs::path& path, std::uint64_t& h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h = engine::cache_file::Hash(bytes.data(), bytes.size(), h);
    return !in.bad();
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
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(assetRoot, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec || files.empty()) return 0;
    std::sort(files.begin(), files.end());
    std::uint64_t h = engine::cache_file::Hash(&kChecksRevision, sizeof kChecksRevision);
    h = engine::cache_file::Hash(engine::Application::version(), h);
    if (!HashExecutable(h)) return 0;
    for (const fs::path& f : files) {
        h = engine::cache_file::Hash(fs::relative(f, assetRoot, ec).generic_string(), h);
        if (ec || !HashFile(f, h)) return 0;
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
