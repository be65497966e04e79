#pragma once
// The silent model: nothing is heard, but playback is tracked exactly as a device would play
// it. A voice advances by real time x pitch (the pitch in force each frame), so a clip of
// length L stops after L / pitch seconds unless it loops. Used headless, by tests and when no
// output device can be opened.
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    AudioBackendKind kind() const override { return AudioBackendKind::Silent; }
    bool Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
              float startTime) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void StopAll() override { voices_.clear(); }
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void Seek(VoiceId voice, float seconds) override;
    bool GetParams(VoiceId voice, VoiceParams& out) const override;
    size_t VoiceCount() const override { return voices_.size(); }
    void Update(float realDeltaTime) override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        VoiceParams params;
        double time = 0;
        bool playing = true;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace engine
