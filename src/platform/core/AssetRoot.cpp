/*
 * Builds a short list of candidate folders from the environment and the executable's own location,
 * then picks the first that is a directory. A missing path gives an empty string, so callers must
 * test for it.
 */
#include "platform/core/AssetRoot.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::string ExecutableDir() {
    std::error_code ec;
    // Linux (and qemu-user, which answers for the emulated program).
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::vector<std::string> AssetRootCandidates() {
    std::vector<std::string> out;
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("MEGASTOMP_ASSETS"); env && *env) out.emplace_back(env);
    const std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // For /opt/game/bin/game these are /opt/game/bin/assets and
        // /opt/game/share/megastomp/assets.
        out.push_back((fs::path(exeDir) / "assets").string());
        out.push_back((fs::path(exeDir).parent_path() / "share" / "megastomp" / "assets").string());
    }
    return out;
}

std::string FindAssetRoot() {
    for (const std::string& candidate : AssetRootCandidates()) {
        // With an error code, a candidate that cannot be examined is passed over instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return "";
}

}  // namespace engine
