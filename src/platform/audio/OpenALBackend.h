#pragma once
// OpenAL Soft output. A device backend plays on the default (or a named) output device; a
// loopback backend (ALC_SOFT_loopback) renders into memory instead, exactly as many samples
// per frame as the frame's real time covers, so tests can listen to what the game played.
// Opening fails cleanly (no device, no loopback extension) and the caller falls back to the
// silent model. Sources are 2D: relative to the listener, no OpenAL distance model (the
// engine computes any distance attenuation into the gain), panned left or right. A device
// mixes 7.5 dB down (a level's loudest moments peak about 3 dB under full scale) into OpenAL
// Soft's output limiter; the loopback renders exact samples (no headroom, no limiter).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
public:
    // Null with `error` set when the device cannot be opened. An empty name is the default device.
    static std::unique_ptr<OpenALBackend> OpenDevice(const std::string& deviceName, std::string& error);
    static std::unique_ptr<OpenALBackend> OpenLoopback(std::string& error, int sampleRate = 44100);
    ~OpenALBackend() override;

    AudioBackendKind kind() const override;
    bool Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
              float startTime) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void Seek(VoiceId voice, float seconds) override;
    bool GetParams(VoiceId voice, VoiceParams& out) const override;
    size_t VoiceCount() const override;
    void Update(float realDeltaTime) override;
    void ForgetClip(ObjectId clip) override;

    const std::string& deviceName() const;
    int sampleRate() const;
    // Loopback: the output rendered since the last call, mixed down to mono; the buffer empties.
    std::vector<float> TakeRenderedSamples();
    // Loopback: the same, left and right interleaved.
    std::vector<float> TakeRenderedStereo();
    // Loopback: renders `frames` samples now (outside the frame clock).
    void Render(size_t frames);

private:
    struct Impl;
    explicit OpenALBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
