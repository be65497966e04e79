/*
 * Stores rendered clips through cache_file and gives them back when the key matches. A caller gets
 * a key from KeyOf, passes it to Write, and later to Read, ReadSamples or Peek. The path comes
 * from the name alone, so one name holds the sound of one key at a time.
 */
#include "platform/audio/SoundCache.h"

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
    // Each result is passed into the next call, so the key depends on the text, the revision and
    // the version together.
    std::uint64_t h = cache_file::Hash(recipeText);
    h = cache_file::Hash(&kSynthRevision, sizeof kSynthRevision, h);
    return cache_file::Hash(Application::version(), h);
}

std::string SoundCache::PathOf(const std::string& name) {
    return (std::filesystem::path(Application::persistentDataPath()) / "cache" / "sounds" /
            cache_file::SafeFileName(name, ".snd"))
        .string();
}

// Payload: the frequency (int32), then the samples (float), read straight into the clip's buffer.
bool SoundCache::ReadSamples(const std::string& name, std::uint64_t key, int& frequency, std::vector<float>& samples) {
    std::int32_t stored = 0;
    std::vector<float> read;
    // The callback is given the payload's size and returns where the samples go. It checks the
    // size before the resize, so a damaged file cannot ask for more than 2,646,000 floats, about
    // 10 MB.
    const bool sound = cache_file::Read(PathOf(name), key, &stored, sizeof stored, [&](std::uint64_t bytes) -> void* {
        if (bytes % sizeof(float) != 0 || bytes / sizeof(float) > kMaxSamples) return nullptr;
        read.resize(static_cast<size_t>(bytes / sizeof(float)));
        return read.data();
    });
    if (!sound || stored <= 0) return false;
    // The outputs are set only after every check, so a failed read leaves the caller's values
    // alone.
    frequency = stored;
    samples = std::move(read);
    return true;
}

std::shared_ptr<AudioClip> SoundCache::Read(const std::string& name, std::uint64_t key) {
    int frequency = 0;
    std::vector<float> samples;
    if (!ReadSamples(name, key, frequency, samples)) return nullptr;
    return AudioClip::Create(name, std::move(samples), frequency);
}

bool SoundCache::Peek(const std::string& name, std::uint64_t key, int& frequency, size_t& samples) {
    std::int32_t stored = 0;
    std::uint64_t bytes = 0;
    if (!cache_file::Peek(PathOf(name), key, &stored, sizeof stored, bytes)) return false;
    // The limits of ReadSamples, applied to the stated size, with an empty payload refused
    // outright: 8 bytes give 2 samples, 10 bytes fail.
    if (stored <= 0 || bytes == 0 || bytes % sizeof(float) != 0 || bytes / sizeof(float) > kMaxSamples) return false;
    frequency = stored;
    samples = static_cast<size_t>(bytes / sizeof(float));
    return true;
}

bool SoundCache::Write(const std::string& name, std::uint64_t key, const AudioClip& clip) {
    // An int32 copy, to match the type and size that the readers ask for.
    const std::int32_t frequency = clip.frequency();
    return cache_file::Write(PathOf(name), key, &frequency, sizeof frequency, clip.data().data(),
                             clip.data().size() * sizeof(float));
}

}  // namespace engine
