#pragma once
// A mono sound in memory: float samples in -1..1 at a sample rate (44.1 kHz by default).
// Clips are shared (std::shared_ptr) between the sources that play them and never change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace engine {

class AudioClip final : public Asset {
public:
    static constexpr int kDefaultFrequency = 44100;

    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency = kDefaultFrequency);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int frequency = kDefaultFrequency);
    // A clip of `samples` samples whose data `make` gives on first use: a sound kept in the data
    // folder's cache is read only when it is first played (a headless run never reads one).
    static std::shared_ptr<AudioClip> Deferred(std::string name, size_t samples, int frequency,
                                               std::function<std::vector<float>()> make);
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    ~AudioClip() override;
    const char* TypeName() const override { return "AudioClip"; }

    // Length in seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(count_) / frequency_ : 0.f; }
    size_t samples() const { return count_; }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    const std::vector<float>& data() const {
        if (make_) Make();
        return samples_;
    }
    std::vector<std::int16_t> ToPcm16() const;

private:
    void Make() const;

    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    mutable size_t count_;
    int frequency_;
};

}  // namespace engine
