#include "platform/core/CacheFile.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/FileSystem.h"

namespace engine::cache_file {

namespace {

constexpr char kMagic[4] = {'M', 'S', 'C', 'F'};
constexpr std::uint32_t kFormat = 1;
constexpr std::uint64_t kMaxPayload = 64ull << 20;

struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

}  // namespace

std::uint64_t Hash(const void* data, size_t size, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t Hash(const std::string& text, std::uint64_t seed) { return Hash(text.data(), text.size(), seed); }

bool Read(const std::string& path, std::uint64_t key, std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> file;
    if (!FileSystem::ReadBytes(path, file)) return false;
    Header h{};
    if (file.size() < sizeof h) return false;
    std::memcpy(&h, file.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.key != key || h.size > kMaxPayload)
        return false;
    if (file.size() - sizeof h != h.size) return false;  // shorter or longer than it says
    std::vector<std::uint8_t> data(file.begin() + sizeof h, file.end());
    if (Hash(data.data(), data.size()) != h.checksum) return false;
    payload = std::move(data);
    return true;
}

bool Write(const std::string& path, std::uint64_t key, const std::vector<std::uint8_t>& payload) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.key = key;
    h.size = payload.size();
    h.checksum = Hash(payload.data(), payload.size());
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

std::string SafeFileName(const std::string& name, const std::string& extension) {
    std::string out;
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out + "-" + std::to_string(Hash(name) & 0xffffu) + extension;
}

}  // namespace engine::cache_file
