/*
 * Builds clips from float samples, 16-bit samples or a function that runs on first use, and
 * converts them back to 16-bit. A deferred clip answers samples() and length() from its announced
 * count, and only data() or ToPcm16() makes it produce the samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"

namespace engine {

// count_ reads the member samples_, which is declared first and so already holds the moved data. A
// frequency of zero or less becomes the default.
AudioClip::AudioClip(std::string clipName, std::vector<float> samples, int frequency)
    : samples_(std::move(samples)), count_(samples_.size()), frequency_(frequency > 0 ? frequency : kDefaultFrequency) {
    name = std::move(clipName);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, size_t samples, int frequency,
                                               std::function<std::vector<float>()> make) {
    auto clip = Create(std::move(name), {}, frequency);
    clip->count_ = samples;
    clip->make_ = std::move(make);
    return clip;
}

void AudioClip::Make() const {
    // Taking the function out of the member first makes later data() calls skip Make, and frees
    // whatever it captured once this returns.
    auto make = std::move(make_);
    make_ = nullptr;
    samples_ = make();
    count_ = samples_.size();  // what was announced, unless the source changed under it
}

AudioClip::~AudioClip() { Audio::ClipDestroyed(GetInstanceID()); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<std::int16_t>& pcm, int frequency) {
    std::vector<float> samples(pcm.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](std::int16_t s) { return s / 32768.f; });
    return Create(std::move(name), std::move(samples), frequency);
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    const std::vector<float>& samples = data();
    std::vector<std::int16_t> out(samples.size());
    // Clamping comes first so the result fits 16 bits: 1.5 becomes 32767, -1 becomes -32767 and
    // 0.5 rounds to 16384.
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); });
    return out;
}

}  // namespace engine
