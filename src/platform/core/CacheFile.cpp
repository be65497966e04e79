/*
 * Stores binary data under a key, one file each, and accepts a file only if it matches what was
 * written for that key. A file is a fixed header followed by the payload: an optional prefix of
 * fixed size, then the body. Write computes the checksum and renames a finished temporary file
 * into place; Read checks header, length and checksum in that order; Peek stops before the body.
 * The prefix size is not stored, so a reader must pass the one used for writing.
 */
#include "platform/core/CacheFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/FileSystem.h"

namespace engine::cache_file {

namespace {

constexpr char kMagic[4] = {'M', 'S', 'C', 'F'};
// 2: the xxHash64 checksum over the prefix, then the body (1 hashed byte by byte).
constexpr std::uint32_t kFormat = 2;
// 64 MiB. Bounds what a damaged header can claim before a buffer of that size is requested.
constexpr std::uint64_t kMaxPayload = 64ull << 20;

// Written and read as raw memory, so field order, widths and byte order are the file format: 4 + 4
// + 8 + 8 + 8 = 32 bytes. A change here needs a new kFormat, so that old files are refused.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

// The xxHash64 multipliers. Changing one changes the checksums and makes existing files fail to
// verify.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// `r` must lie between 1 and 63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
// Copying with memcpy allows any alignment; the bytes are taken in the machine's own order.
std::uint64_t Read64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
std::uint32_t Read32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
std::uint64_t Round(std::uint64_t acc, std::uint64_t input) {
    acc += input * kPrime2;
    return RotateLeft(acc, 31) * kPrime1;
}
std::uint64_t MergeRound(std::uint64_t acc, std::uint64_t lane) {
    acc ^= Round(0, lane);
    return acc * kPrime1 + kPrime4;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The prefix's hash seeds the body's, so the result depends on both parts and on where the payload
// is split.
std::uint64_t Checksum(const void* prefix, size_t prefixSize, const void* body, size_t bodySize) {
    return Hash(body, bodySize, Hash(prefix, prefixSize));
}

// The FNV-1a hash that has always told cache file names apart (kept so the names stay the same).
std::uint64_t NameHash(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned, so bytes above 127 are not sign-extended before the xor.
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// Takes 32-byte blocks in four lanes, then the rest in steps of 8, 4 and 1. 45 bytes are one
// block, one 8-byte step, one 4-byte step and one single byte. Arithmetic is unsigned and wraps on
// purpose.
std::uint64_t Hash(const void* data, size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    const unsigned char* const end = p + size;
    std::uint64_t h;
    if (size >= 32) {
        std::uint64_t v1 = seed + kPrime1 + kPrime2, v2 = seed + kPrime2, v3 = seed, v4 = seed - kPrime1;
        // `end - 32` is formed only when there are at least 32 bytes, so it stays within the data.
        for (const unsigned char* limit = end - 32; p <= limit; p += 32) {
            v1 = Round(v1, Read64(p));
            v2 = Round(v2, Read64(p + 8));
            v3 = Round(v3, Read64(p + 16));
            v4 = Round(v4, Read64(p + 24));
        }
        h = RotateLeft(v1, 1) + RotateLeft(v2, 7) + RotateLeft(v3, 12) + RotateLeft(v4, 18);
        h = MergeRound(MergeRound(MergeRound(MergeRound(h, v1), v2), v3), v4);
    } else {
        h = seed + kPrime5;
    }
    h += size;
    for (; p + 8 <= end; p += 8) h = RotateLeft(h ^ Round(0, Read64(p)), 27) * kPrime1 + kPrime4;
    if (p + 4 <= end) {
        h = RotateLeft(h ^ (Read32(p) * kPrime1), 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; ++p) h = RotateLeft(h ^ (*p * kPrime5), 11) * kPrime1;
    // The final shifts and multiplications spread the high bits into the low ones, so a small
    // change in the input affects the whole result.
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
}

std::uint64_t Hash(const std::string& text, std::uint64_t seed) { return Hash(text.data(), text.size(), seed); }

namespace {
// The header of a file written for this key, whose payload is at least the prefix.
bool ReadHeader(FileReader& in, std::uint64_t key, size_t prefixSize, Header& h) {
    // The read comes first, so the fields are compared only once filled. Requiring size >=
    // prefixSize keeps the callers' subtraction from wrapping.
    return in.ReadExactly(&h, sizeof h) && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.format == kFormat &&
           h.key == key && h.size <= kMaxPayload && h.size >= prefixSize;
}
}  // namespace

// `prefix` and the placed buffer may already be overwritten when this returns false, so their
// contents count only after true.
bool Read(const std::string& path, std::uint64_t key, void* prefix, size_t prefixSize, const PlaceBody& place) {
    FileReader in(path);
    if (!in.opened()) return false;
    Header h{};
    if (!ReadHeader(in, key, prefixSize, h)) return false;
    if (prefixSize && !in.ReadExactly(prefix, prefixSize)) return false;
    const std::uint64_t bodySize = h.size - prefixSize;
    void* body = nullptr;
    // For an empty body `place` is not called at all; otherwise it must return room for bodySize
    // bytes, or null to give up.
    if (bodySize) {
        body = place(bodySize);
        if (!body || !in.ReadExactly(body, static_cast<size_t>(bodySize))) return false;
    }
    char extra;
    if (in.ReadSome(&extra, 1) != 0 || in.failed()) return false;  // longer than it says, or unreadable
    return Checksum(prefix, prefixSize, body, static_cast<size_t>(bodySize)) == h.checksum;
}

// Does not verify the checksum, as that would need the body. It compares the real file length with
// the header instead: a payload of 100 bytes needs a file of 132.
bool Peek(const std::string& path, std::uint64_t key, void* prefix, size_t prefixSize, std::uint64_t& bodySize) {
    FileReader in(path);
    if (!in.opened()) return false;
    Header h{};
    if (!ReadHeader(in, key, prefixSize, h)) return false;
    if (in.size() != static_cast<std::int64_t>(sizeof h + h.size)) return false;
    if (prefixSize && !in.ReadExactly(prefix, prefixSize)) return false;
    bodySize = h.size - prefixSize;
    return true;
}

bool Read(const std::string& path, std::uint64_t key, std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> data;
    // Reads into a local vector, so the caller's `payload` is untouched unless the whole file
    // checks out.
    const bool sound = Read(path, key, nullptr, 0, [&](std::uint64_t size) {
        data.resize(static_cast<size_t>(size));
        return static_cast<void*>(data.data());
    });
    if (sound) payload = std::move(data);
    return sound;
}

bool Write(const std::string& path, std::uint64_t key, const void* prefix, size_t prefixSize, const void* body,
           size_t bodySize) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.key = key;
    h.size = prefixSize + bodySize;
    h.checksum = Checksum(prefix, prefixSize, body, bodySize);
    // Written beside the target, so the rename stays within one folder and readers do not meet a
    // half-written file under the final name.
    const std::string temp = path + ".tmp";
    {
        File out(std::fopen(temp.c_str(), "wb"));
        if (!out) return false;
        // Empty parts are skipped because fwrite returns 0 for a size of zero, which would look
        // like a failure.
        bool written = std::fwrite(&h, sizeof h, 1, out.get()) == 1 &&
                       (!prefixSize || std::fwrite(prefix, prefixSize, 1, out.get()) == 1) &&
                       (!bodySize || std::fwrite(body, bodySize, 1, out.get()) == 1);
        // Closing flushes the buffer, so a full disk may show only here. fclose stands first in
        // the condition to run even after a failed write, and release() keeps FileCloser from
        // closing again.
        written = std::fclose(out.release()) == 0 && written;
        if (!written) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

bool Write(const std::string& path, std::uint64_t key, const std::vector<std::uint8_t>& payload) {
    return Write(path, key, nullptr, 0, payload.data(), payload.size());
}

// "a b" and "a/b" both become "a_b"; the low 16 bits of the original name's hash, a number up to
// 65535, tell such names apart in most cases.
std::string SafeFileName(const std::string& name, const std::string& extension) {
    std::string out;
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out + "-" + std::to_string(NameHash(name) & 0xffffu) + extension;
}

}  // namespace engine::cache_file
