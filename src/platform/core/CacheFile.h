#pragma once
// A file of derived data that can always be made again (rendered sounds, painted art): a small
// header with the key it was made for, the payload's size and checksum, then the payload. Read
// gives nothing for a file that is missing, short, long, damaged or made for another key, so the
// caller makes the data again and writes it; Write goes through a temporary file renamed into
// place, so a crash never leaves half a file under the real name.
//
// A payload may be split into a fixed-size prefix (a small layout struct) and a body that Read
// places straight where the caller keeps it (the samples of a clip, the pixels of a texture), so
// a start reads megabytes of cache without copying them around.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::cache_file {

// A fast 64-bit hash of bytes (the xxHash64 algorithm: eight bytes a step in four lanes), for
// keys and checksums; chain calls through `seed` to hash several pieces.
std::uint64_t Hash(const void* data, size_t size, std::uint64_t seed = 0);
std::uint64_t Hash(const std::string& text, std::uint64_t seed = 0);

// Where Read puts a body of `size` bytes (size > 0): a buffer of at least that many bytes, or
// null to refuse the file (a size the caller cannot take).
using PlaceBody = std::function<void*(std::uint64_t size)>;

// False unless the whole file is sound and made for `key`. The prefix is read into
// `prefix`/`prefixSize`, the rest through `place`; the checksum covers the two as written, so a
// file reads only with the prefix size it was written with. On false the
// prefix and the placed buffer may hold part of the file: the caller throws them away.
bool Read(const std::string& path, std::uint64_t key, void* prefix, size_t prefixSize, const PlaceBody& place);
// The header and the prefix only: true when the file is made for `key` and as long as its header
// says, with `bodySize` the size of the body; the checksum is checked by the Read that follows.
bool Peek(const std::string& path, std::uint64_t key, void* prefix, size_t prefixSize, std::uint64_t& bodySize);
// The whole payload as bytes; `payload` is untouched on false.
bool Read(const std::string& path, std::uint64_t key, std::vector<std::uint8_t>& payload);

// False when the folder or the file cannot be written (callers go on without the cache).
bool Write(const std::string& path, std::uint64_t key, const void* prefix, size_t prefixSize, const void* body,
           size_t bodySize);
bool Write(const std::string& path, std::uint64_t key, const std::vector<std::uint8_t>& payload);

// A name that is safe as a file name and still tells names apart.
std::string SafeFileName(const std::string& name, const std::string& extension);

}  // namespace engine::cache_file
