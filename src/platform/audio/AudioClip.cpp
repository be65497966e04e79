#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<float> samples, int frequency)
    : samples_(std::move(samples)), frequency_(frequency > 0 ? frequency : kDefaultFrequency) {
    name = std::move(clipName);
}

AudioClip::~AudioClip() { Audio::ClipDestroyed(GetInstanceID()); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<std::int16_t>& pcm, int frequency) {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](std::int16_t s) { return s / 32768.f; });
    return Create(std::move(name), std::move(samples), frequency);
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); });
    return out;
}

}  // namespace engine
