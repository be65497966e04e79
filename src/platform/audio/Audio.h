#pragma once
// The audio facility: which backend plays, the mixer's global switches, and the per-frame
// update (on FramePhase::EndOfFrame) that hands every playing source's volume, pitch and loop
// flag to the backend and advances it by the frame's real time. Sound is not slowed by the
// game's time scale, but it holds while the game is paused (GamePause.h). Until Initialize is
// called the silent model plays.
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

class AudioSource;

// The mixer's global switches (the settings screen's sound switch mutes here).
struct AudioSettings {
    static float volume;  // master volume, 0..1
    static bool mute;
    static void Reset() {
        volume = 1.f;
        mute = false;
    }
};

class Audio {
public:
    // Chooses the backend. Auto picks the device, or the silent model when MEGASTOMP_HEADLESS is
    // set. A device or loopback that cannot be opened falls back to the silent model with one log
    // line. Sounds playing on the previous backend stop. Returns the kind now in use.
    static AudioBackendKind Initialize(AudioBackendKind kind = AudioBackendKind::Auto,
                                       const std::string& deviceName = "");
    // Back to the silent model.
    static void Shutdown();
    static AudioBackend& backend();
    static AudioBackendKind activeKind() { return backend().kind(); }

    // One frame of audio: parameters to the backend, then the backend advances.
    static void Update(float realDeltaTime);
    static void InstallFrameHook();

    // Used by AudioSource and AudioClip.
    static VoiceId StartVoice(AudioSource* source, float startTime);
    static void StopVoice(VoiceId voice);
    static void ClipDestroyed(ObjectId clip);
};

}  // namespace engine
