// The checked file format of the data folder's caches: what is written reads back whole, split
// into its prefix and a body placed where the caller keeps it; anything else about a file reads
// as no file at all, so the caller makes its data again.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/CacheFile.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Prefix {
    std::int32_t width, height;
};

// Reads `path` as a prefix and a body of floats; false when the cache refuses it.
bool ReadFloats(const std::string& path, std::uint64_t key, Prefix& prefix, std::vector<float>& body) {
    return cache_file::Read(path, key, &prefix, sizeof prefix, [&](std::uint64_t bytes) -> void* {
        if (bytes % sizeof(float) != 0) return nullptr;
        body.resize(bytes / sizeof(float));
        return body.data();
    });
}

}  // namespace

TEST(CacheFile, TheHashIsXxHash64AndEveryByteAndTheSeedCount) {
    // The published xxHash64 values of the empty input and of "abc" with seed 0.
    EXPECT_EQ(cache_file::Hash(nullptr, 0), 0xEF46DB3751D8E999ull);
    EXPECT_EQ(cache_file::Hash(std::string("abc")), 0x44BC2CF5AD770999ull);
    // Every length through the four lanes and the 8-, 4- and 1-byte tails: a flipped byte anywhere
    // gives another hash, and so does another seed.
    std::vector<std::uint8_t> data(80);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (size_t size = 1; size <= data.size(); ++size) {
        const std::uint64_t h = cache_file::Hash(data.data(), size);
        EXPECT_NE(cache_file::Hash(data.data(), size, 1), h) << size;
        EXPECT_NE(cache_file::Hash(data.data(), size - 1), h) << size;
        for (size_t at = 0; at < size; ++at) {
            data[at] ^= 0x01;
            EXPECT_NE(cache_file::Hash(data.data(), size), h) << "size " << size << " byte " << at;
            data[at] ^= 0x01;
        }
    }
}

TEST(CacheFile, APrefixAndABodyReadBackAndAnyDamageReadsAsNoFile) {
    testing_support::TempDir dir;
    const std::string path = dir.File("cache/x/item.bin");
    const Prefix written{7, 3};
    const std::vector<float> samples = {0.5f, -1.f, 0.25f, 3.f, 1e-3f};
    ASSERT_TRUE(cache_file::Write(path, 42, &written, sizeof written, samples.data(), samples.size() * sizeof(float)));
    EXPECT_FALSE(std::ifstream(path + ".tmp").good());  // renamed into place

    Prefix prefix{};
    std::vector<float> body;
    ASSERT_TRUE(ReadFloats(path, 42, prefix, body));
    EXPECT_EQ(prefix.width, 7);
    EXPECT_EQ(prefix.height, 3);
    EXPECT_EQ(body, samples);
    // Read with another split than it was written with, it is no file either.
    std::vector<std::uint8_t> whole;
    EXPECT_FALSE(cache_file::Read(path, 42, whole));
    const size_t payload = sizeof written + samples.size() * sizeof(float);

    const std::string good = Bytes(path);
    const size_t header = good.size() - payload;
    auto flip = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    struct Damage {
        const char* name;
        std::string bytes;
    };
    const Damage damages[] = {
        {"empty", ""},
        {"half a header", good.substr(0, header / 2)},
        {"only the header", good.substr(0, header)},
        {"the prefix cut short", good.substr(0, header + 2)},
        {"the body cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + "x"},
        {"another magic", flip(0)},
        {"another format (the byte-hashed files before)", flip(4)},
        {"another key", flip(8)},
        {"a flipped prefix byte", flip(header + 1)},
        {"a flipped body byte", flip(good.size() - 3)},
        {"a flipped checksum", flip(header - 1)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << d.bytes;
        EXPECT_FALSE(ReadFloats(path, 42, prefix, body));
        std::vector<std::uint8_t> untouched = {9};
        EXPECT_FALSE(cache_file::Read(path, 42, untouched));
        EXPECT_EQ(untouched, std::vector<std::uint8_t>{9});
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good;
    EXPECT_FALSE(ReadFloats(path, 43, prefix, body)) << "made for another key";
    EXPECT_FALSE(ReadFloats(dir.File("cache/x/missing.bin"), 42, prefix, body));
    // A body the caller cannot take (here: not whole floats) refuses the file.
    ASSERT_TRUE(cache_file::Write(path, 42, &written, sizeof written, "abcde", 5));
    EXPECT_FALSE(ReadFloats(path, 42, prefix, body));
    // A folder that cannot be made is a failed write, never a crash.
    std::ofstream(dir.File("blocker")) << "a file where a folder should be";
    EXPECT_FALSE(cache_file::Write(dir.File("blocker/item.bin"), 42, std::vector<std::uint8_t>{1, 2}));
}
