/*
 * Reads files through SDL's RWops and writes them through the C++ standard library. ReadText and
 * ReadBytes share ReadAll, which fills a private buffer and hands it over only on success, while
 * FileReader keeps one file open between reads. ListFiles does not walk folders: it climbs from
 * the wanted folder until ReadText finds an asset index, then narrows the entries to that folder.
 * SDL keeps its last error as a message, so the readers clear it before reading and look at it
 * afterwards.
 */
#include "platform/core/FileSystem.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/AssetIndex.h"

namespace engine {

namespace {

// 256 MiB, or 268,435,456 bytes. A file reported at this size or more is still read, but in chunks
// with no buffer set aside first.
constexpr Sint64 kLargestHint = Sint64(256) << 20;

// Reads all of `path` through RWops into `out` (a std::string or a byte vector). SDL_RWFromFile
// needs no SDL_Init, so headless runs and tests read the same way as the game.
template <class Buffer>
bool ReadAll(const std::string& path, Buffer& out, std::string* error) {
    // Cleared so that an errno left by an earlier call is not reported as the reason.
    errno = 0;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        // A desktop file's reason is the C library's; inside a package SDL's own says more.
        const int reason = errno;
        if (error) *error = path + ": cannot be opened (" + (reason ? std::strerror(reason) : SDL_GetError()) + ")";
        return false;
    }
    Buffer data;
    size_t filled = 0;
    // A size is only a hint (a folder opened as a file reports nonsense): the loop reads to the
    // end, straight into the buffer while the hint holds.
    if (Sint64 size = SDL_RWsize(rw); size > 0 && size < kLargestHint) data.resize(static_cast<size_t>(size));
    // SDL2's read answers 0 both at the end and on a failure; a failure leaves an error behind.
    SDL_ClearError();
    for (;;) {
        if (filled < data.size()) {
            size_t got = SDL_RWread(rw, data.data() + filled, 1, data.size() - filled);
            if (got == 0) break;
            filled += got;
            continue;
        }
        // Reached when the buffer is full: at the true end the read gives 0, and a file longer
        // than its hint grows here, with filled again equal to data.size().
        char chunk[64 * 1024];
        size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (got == 0) break;
        data.insert(data.end(), chunk, chunk + got);
        filled += got;
    }
    // Drops the tail when the file ended before its hinted size.
    data.resize(filled);
    // Copied before the close, which may change SDL's message.
    const std::string failure = SDL_GetError();
    SDL_RWclose(rw);
    if (!failure.empty()) {
        if (error) *error = path + ": cannot be read (" + failure + ")";
        return false;
    }
    out = std::move(data);
    return true;
}

std::string ParentOf(const std::string& folder) {
    size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder == ".") folder.clear();
    return folder;
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& relative) {
    if (folder.empty()) return relative;
    if (relative.empty()) return folder;
    return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

bool PathLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        size_t ai = a.find('/', i), bj = b.find('/', j);
        if (ai == std::string::npos) ai = a.size();
        if (bj == std::string::npos) bj = b.size();
        int c = a.compare(i, ai - i, b, j, bj - j);
        if (c != 0) return c < 0;
        i = ai + 1;
        j = bj + 1;
    }
    // One path has run out. For "a" and "a/b" both indexes are 2, so 0 characters left against 1
    // puts "a" first; std::min stops the unsigned subtraction from wrapping when an index is past
    // the end.
    return a.size() - std::min(i, a.size()) < b.size() - std::min(j, b.size());
}

FileReader::FileReader(const std::string& path) : rw_(SDL_RWFromFile(path.c_str(), "rb")) {}

FileReader::~FileReader() {
    if (rw_) SDL_RWclose(rw_);
}

std::int64_t FileReader::size() const { return rw_ ? SDL_RWsize(rw_) : -1; }

// A failure sticks: once failed_ is set, later calls return 0 without touching the file. A
// zero-byte read with no SDL error is the end of the file and leaves failed_ false.
size_t FileReader::ReadSome(void* into, size_t size) {
    if (!rw_ || failed_) return 0;
    auto* at = static_cast<char*>(into);
    size_t filled = 0;
    SDL_ClearError();
    while (filled < size) {
        size_t got = SDL_RWread(rw_, at + filled, 1, size - filled);
        if (got == 0) {
            failed_ = *SDL_GetError() != '\0';
            break;
        }
        filled += got;
    }
    return filled;
}

bool FileSystem::ReadText(const std::string& path, std::string& out, std::string* error) {
    return ReadAll(path, out, error);
}

bool FileSystem::ReadBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string* error) {
    return ReadAll(path, out, error);
}

bool FileSystem::ListFiles(const std::string& folder, std::vector<std::string>& out, std::string& error) {
    const std::string wanted = WithoutTrailingSlashes(folder);
    // The nearest folder, from `wanted` up, that holds an index; `prefix` is `wanted` seen from it.
    std::string at = wanted, prefix;
    for (;;) {
        std::string text;
        if (ReadText(JoinPath(at, asset_index::kFileName), text)) {
            out.clear();
            // With wanted "assets/ui" and the index in "assets", prefix is "ui/" and the entry
            // "ui/a.png" is given as "a.png"; entries outside the prefix are dropped.
            for (std::string& file : asset_index::Parse(text)) {
                if (prefix.empty())
                    out.push_back(std::move(file));
                else if (file.size() > prefix.size() && file.compare(0, prefix.size(), prefix) == 0)
                    out.push_back(file.substr(prefix.size()));
            }
            return true;
        }
        // The empty path and the root are the last places tried, as neither has a parent.
        if (at.empty() || at == "/") break;
        const std::string parent = ParentOf(at);
        const std::string name = parent.empty() ? at : at.substr(parent == "/" ? 1 : parent.size() + 1);
        prefix = name + "/" + prefix;
        at = parent;
    }
    error = (wanted.empty() ? std::string(".") : wanted) + ": no asset index (" + asset_index::kFileName +
            ") in this folder or above it; the build writes one into its asset bundle";
    return false;
}

bool FileSystem::WriteText(const std::string& path, const std::string& text) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    o << text;
    return static_cast<bool>(o);
}

bool FileSystem::AppendLine(const std::string& path, const std::string& line) {
    std::ofstream o(path, std::ios::binary | std::ios::app);
    if (!o) return false;
    o << line << '\n';
    // Flushed here so a failed write shows in the result.
    o.flush();
    return static_cast<bool>(o);
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool FileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder itself is asked, since create_directories also returns false when it already
    // existed.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
