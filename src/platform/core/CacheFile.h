#pragma once
// A file of derived data that can always be made again (rendered sounds, painted art): a small
// header with the key it was made for, the payload's size and checksum, then the payload. Read
// gives nothing for a file that is missing, short, long, damaged or made for another key, so the
// caller makes the data again and writes it; Write goes through a temporary file renamed into
// place, so a crash never leaves half a file under the real name.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::cache_file {

std::uint64_t Hash(const void* data, size_t size, std::uint64_t seed = 1469598103934665603ull);
std::uint64_t Hash(const std::string& text, std::uint64_t seed = 1469598103934665603ull);

// False (and `payload` untouched) unless the whole file is sound and made for `key`.
bool Read(const std::string& path, std::uint64_t key, std::vector<std::uint8_t>& payload);
// False when the folder or the file cannot be written (callers go on without the cache).
bool Write(const std::string& path, std::uint64_t key, const std::vector<std::uint8_t>& payload);

// A name that is safe as a file name and still tells names apart.
std::string SafeFileName(const std::string& name, const std::string& extension);

}  // namespace engine::cache_file
