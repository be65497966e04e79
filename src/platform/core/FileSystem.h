#pragma once
// The one file interface of the engine. Every read (the asset bundle, the font, the data folder's
// files) goes through SDL's RWops, which on a phone also reads inside the app's package; folders
// of shipped files are listed from the asset index the build writes (platform/core/AssetIndex.h),
// because a package's asset manager cannot walk folders. Writes go only to the data folder, a
// real folder on every platform.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

class FileSystem {
public:
    // The whole file. False when it cannot be opened or read; `error` (when given) then says why,
    // naming the path.
    static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr);
    static bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr);

    // Every file under `folder` (recursively), relative to it with '/' separators and sorted folder
    // by folder, as the asset index of `folder` or of the nearest folder above it lists them.
    // False with the reason when no index covers the folder.
    static bool ListFiles(const std::string& folder, std::vector<std::string>& out, std::string& error);

    static bool WriteText(const std::string& path, const std::string& text);
    static bool AppendLine(const std::string& path, const std::string& line);
    static bool Exists(const std::string& path);
    static bool CreateDirectories(const std::string& path);
};

// A file read piece by piece through the same RWops (a cache file's header, then its body straight
// into the buffer that keeps it; a big file hashed a chunk at a time).
class FileReader {
public:
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool opened() const { return rw_ != nullptr; }
    // The file's size in bytes; -1 when it cannot tell.
    std::int64_t size() const;
    // Up to `size` bytes; fewer only at the end of the file or on a failure (then failed()).
    size_t ReadSome(void* into, size_t size);
    // Exactly `size` bytes, or false.
    bool ReadExactly(void* into, size_t size) { return ReadSome(into, size) == size; }
    bool failed() const { return failed_; }

private:
    SDL_RWops* rw_ = nullptr;
    bool failed_ = false;
};

// Joins a folder and a relative path ("" folder: the path itself, as inside a package).
std::string JoinPath(const std::string& folder, const std::string& relative);

// Orders relative paths folder by folder ("a/b" before "a-b", as a folder walk sorts them).
bool PathLess(const std::string& a, const std::string& b);

}  // namespace engine
