#pragma once
// A sound source on an object. Set `clip` and call Play (from the start) or let `playOnAwake`
// start it when the object becomes active. `volume`, `pitch` and `loop` are read every frame,
// so changing the pitch changes the sound that is playing. A source stops when it is disabled
// or destroyed. 2D by default; `spatialBlend` 1 attenuates by distance to the AudioListener
// (gain = minDistance / distance, held between minDistance and maxDistance).
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy does not take over the original's playing sound.
    AudioSource(const AudioSource& other);
    const char* TypeName() const override { return "AudioSource"; }

    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.f;
    // Left (-1) to right (1) in the stereo field; 0 plays in the middle.
    float panStereo = 0.f;
    float minDistance = 1.f, maxDistance = 500.f;
    // Plays on while the game is paused (music that only ducks under an ad); its owner pauses
    // it itself when it should hold.
    bool ignoreGamePause = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Playback position in the clip, in seconds (0 when nothing plays).
    float time() const;
    void SetTime(float seconds);

    // What the backend gets this frame: gain with the mixer and the listener distance applied.
    VoiceParams CurrentParams() const;
    VoiceId voice() const { return voice_; }
    bool paused() const { return paused_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartPlaying();
    VoiceId voice_ = 0;
    bool paused_ = false;
};

}  // namespace engine
