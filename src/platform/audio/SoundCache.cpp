#include "platform/audio/SoundCache.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/loop/Application.h"

namespace engine {

namespace {

// Bump when the synthesiser's output changes for the same recipe.
constexpr std::uint32_t kSynthRevision = 1;
constexpr char kMagic[4] = {'M', 'S', 'N', 'D'};
constexpr std::uint32_t kFormat = 1;

struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::int32_t frequency;
    std::uint32_t count;
    std::uint64_t checksum;
};

std::uint64_t Fnv(const void* data, size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Recipe names may hold '/' and other characters a file name should not.
std::string FileNameOf(const std::string& name) {
    std::string out;
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out + "-" + std::to_string(Fnv(name.data(), name.size()) & 0xffffu) + ".snd";
}

}  // namespace

std::uint64_t SoundCache::KeyOf(const std::string& recipeText) {
    std::uint64_t h = Fnv(recipeText.data(), recipeText.size());
    h = Fnv(&kSynthRevision, sizeof kSynthRevision, h);
    const std::string version = Application::version();
    return Fnv(version.data(), version.size(), h);
}

std::string SoundCache::PathOf(const std::string& name) {
    return (std::filesystem::path(Application::persistentDataPath()) / "cache" / "sounds" / FileNameOf(name)).string();
}

std::shared_ptr<AudioClip> SoundCache::Read(const std::string& name, std::uint64_t key) {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    constexpr std::uint32_t kMaxSamples = 44100u * 60u;  // a minute: nothing the game plays is longer
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.key != key || h.frequency <= 0 ||
        h.count > kMaxSamples)
        return nullptr;
    std::vector<float> samples(h.count);
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)))) return nullptr;
    if (in.peek() != std::char_traits<char>::eof()) return nullptr;  // longer than it says
    if (Fnv(samples.data(), samples.size() * sizeof(float)) != h.checksum) return nullptr;
    return AudioClip::Create(name, std::move(samples), h.frequency);
}

bool SoundCache::Write(const std::string& name, std::uint64_t key, const AudioClip& clip) {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.key = key;
    h.frequency = clip.frequency();
    h.count = static_cast<std::uint32_t>(clip.data().size());
    h.checksum = Fnv(clip.data().data(), clip.data().size() * sizeof(float));
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(clip.data().data()), static_cast<std::streamsize>(clip.data().size() * sizeof(float)));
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

}  // namespace engine
