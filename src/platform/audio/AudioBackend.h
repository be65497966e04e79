#pragma once
// What plays the sounds. The engine keeps the sources; a backend only knows voices: a clip
// playing with a gain, a pitch and a loop flag, identified by an id the engine hands out.
// Backends: the silent model (tracks playback time only; headless runs and tests) and
// OpenAL Soft (a device, or the loopback device that renders exact samples for tests).
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t;

enum class AudioBackendKind {
    Auto,      // the device, or silent when running headless
    Silent,    // the silent model
    Device,    // OpenAL Soft on the default (or a named) output device
    Loopback,  // OpenAL Soft rendering into memory, in step with the frame clock
};

const char* AudioBackendKindName(AudioBackendKind kind);

struct VoiceParams {
    float gain = 1.f;  // final gain, volume and mixer included
    float pitch = 1.f;
    bool loop = false;
    float pan = 0.f;  // -1 left, 0 middle, 1 right
};

// Pitch as every backend plays it: at least 0.01, at most 100.
inline float PlayablePitch(float pitch) { return std::clamp(pitch, 0.01f, 100.f); }

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind kind() const = 0;

    // Starts `clip` from `startTime` seconds. False when it cannot play.
    virtual bool Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                      float startTime) = 0;
    // Stops the voice and forgets it.
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // False once the voice finished, was stopped, is paused, or is unknown.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Position in the clip in seconds (0 for an unknown voice).
    virtual float Time(VoiceId voice) const = 0;
    virtual void Seek(VoiceId voice, float seconds) = 0;
    virtual bool GetParams(VoiceId voice, VoiceParams& out) const = 0;
    virtual size_t VoiceCount() const = 0;
    // Advances playback by a frame of real time.
    virtual void Update(float realDeltaTime) = 0;
    // A clip is gone: release what the backend made for it.
    virtual void ForgetClip(ObjectId clip) {}
};

}  // namespace engine
