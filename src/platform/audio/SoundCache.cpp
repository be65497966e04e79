#include "platform/audio/SoundCache.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/CacheFile.h"
#include "platform/loop/Application.h"

namespace engine {

namespace {

// Bump when the synthesiser's output changes for the same recipe.
constexpr std::uint32_t kSynthRevision = 1;
constexpr std::uint32_t kMaxSamples = 44100u * 60u;  // a minute: nothing the game plays is longer

}  // namespace

std::uint64_t SoundCache::KeyOf(const std::string& recipeText) {
    std::uint64_t h = cache_file::Hash(recipeText);
    h = cache_file::Hash(&kSynthRevision, sizeof kSynthRevision, h);
    return cache_file::Hash(Application::version(), h);
}

std::string SoundCache::PathOf(const std::string& name) {
    return (std::filesystem::path(Application::persistentDataPath()) / "cache" / "sounds" /
            cache_file::SafeFileName(name, ".snd"))
        .string();
}

// Payload: the frequency (int32), then the samples (float).
std::shared_ptr<AudioClip> SoundCache::Read(const std::string& name, std::uint64_t key) {
    std::vector<std::uint8_t> payload;
    if (!cache_file::Read(PathOf(name), key, payload) || payload.size() < sizeof(std::int32_t)) return nullptr;
    const size_t bytes = payload.size() - sizeof(std::int32_t);
    if (bytes % sizeof(float) != 0 || bytes / sizeof(float) > kMaxSamples) return nullptr;
    std::int32_t frequency = 0;
    std::memcpy(&frequency, payload.data(), sizeof frequency);
    if (frequency <= 0) return nullptr;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), payload.data() + sizeof frequency, bytes);
    return AudioClip::Create(name, std::move(samples), frequency);
}

bool SoundCache::Write(const std::string& name, std::uint64_t key, const AudioClip& clip) {
    const std::int32_t frequency = clip.frequency();
    const size_t bytes = clip.data().size() * sizeof(float);
    std::vector<std::uint8_t> payload(sizeof frequency + bytes);
    std::memcpy(payload.data(), &frequency, sizeof frequency);
    if (bytes) std::memcpy(payload.data() + sizeof frequency, clip.data().data(), bytes);
    return cache_file::Write(PathOf(name), key, payload);
}

}  // namespace engine
