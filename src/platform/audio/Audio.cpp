/*
 * Pairs every voice started on the backend with the source that started it, and brings the two
 * sides back in line once a frame. StartVoice adds a pair; the source must report the returned id
 * from voice() by the next Update, or that update stops the sound. Update first drops voices whose
 * source has gone or moved on, then applies the game's pause, advances the backend and releases
 * what has finished. All of it works on one lazily created state, whose backend is the silent one
 * until Initialize picks another.
 */
#include "platform/audio/Audio.h"

#include <cstdlib>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/Time.h"

namespace engine {

float AudioSettings::volume = 1.f;
bool AudioSettings::mute = false;

const char* AudioBackendKindName(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Auto: return "auto";
        case AudioBackendKind::Silent: return "silent";
        case AudioBackendKind::Device: return "device";
        case AudioBackendKind::Loopback: return "loopback";
    }
    return "?";
}

namespace {
// Clips can outlive the audio state at process exit; they check this before calling in.
bool stateAlive = false;

struct AudioState {
    struct Tracked {
        VoiceId voice;
        Ref<AudioSource> source;
        bool heldByPause = false;  // paused by the game's pause, not by its source
    };
    std::unique_ptr<AudioBackend> backend;
    std::vector<Tracked> tracked;
    VoiceId lastVoice = 0;
    bool hookInstalled = false;
    AudioState() { stateAlive = true; }
    // The flag drops first, so a clip released while the backend is torn down returns from
    // ClipDestroyed without touching a half-destroyed state.
    ~AudioState() {
        stateAlive = false;
        tracked.clear();
        backend.reset();
    }
};

AudioState& S() {
    static AudioState state;
    return state;
}

void StopEverything() {
    // Goes to the member rather than Audio::backend(), which would create a silent backend just to
    // stop it.
    if (S().backend) S().backend->StopAll();
    S().tracked.clear();
}

// While the game is paused every sound holds where it is and goes on when the game resumes.
// A source paused by its owner stays under its owner's control, and one that ignores the game's
// pause plays on.
void HoldForGamePause(std::vector<AudioState::Tracked>& tracked, AudioBackend& b) {
    const bool gamePaused = GamePause::IsPaused();
    for (AudioState::Tracked& t : tracked) {
        AudioSource* src = t.source.get();
        if (src && src->paused()) {
            // The owner's pause takes over. If the owner resumes while the game is still paused,
            // the next pass finds the flag false and holds the voice again.
            t.heldByPause = false;
            continue;
        }
        const bool paused = gamePaused && !(src && src->ignoreGamePause);
        // The backend is told only when the held state changes, not on every frame.
        if (t.heldByPause == paused) continue;
        b.SetPaused(t.voice, paused);
        t.heldByPause = paused;
    }
}

bool HeadlessRun() {
    const char* v = std::getenv("MEGASTOMP_HEADLESS");
    // Unset, empty and "0" mean off; other text, even "false", means on.
    return v && *v && std::string(v) != "0";
}
}  // namespace

void Audio::InstallFrameHook() {
    AudioState& s = S();
    if (s.hookInstalled) return;
    s.hookInstalled = true;
    Engine::Get().AddHook(
        FramePhase::EndOfFrame, 100, [](float) { Update(Time::unscaledDeltaTime()); }, "audio");
    // A reset silences everything and restores the switches but keeps the backend and the
    // installed hook.
    Engine::Get().AddResetHandler([] {
        StopEverything();
        AudioSettings::Reset();
    });
}

AudioBackend& Audio::backend() {
    AudioState& s = S();
    if (!s.backend) {
        s.backend = std::make_unique<SilentAudioBackend>();
        InstallFrameHook();
    }
    return *s.backend;
}

AudioBackendKind Audio::Initialize(AudioBackendKind kind, const std::string& deviceName) {
    InstallFrameHook();
    if (kind == AudioBackendKind::Auto) kind = HeadlessRun() ? AudioBackendKind::Silent : AudioBackendKind::Device;
    // Must come before the backend is released, since the tracked ids mean nothing to its
    // successor.
    StopEverything();
    AudioState& s = S();
    s.backend.reset();  // one OpenAL context at a time
    std::string error;
    if (kind == AudioBackendKind::Device) {
        if (auto al = OpenALBackend::OpenDevice(deviceName, error)) {
            Debug::LogFormat("Audio: playing on '{0}'", al->deviceName());
            s.backend = std::move(al);
        }
    } else if (kind == AudioBackendKind::Loopback) {
        s.backend = OpenALBackend::OpenLoopback(error);
    }
    // Reached without a backend when silence was asked for or when opening failed; only the second
    // case is logged.
    if (!s.backend) {
        if (kind != AudioBackendKind::Silent) Debug::LogWarningFormat("Audio: {0}; running silent", error);
        s.backend = std::make_unique<SilentAudioBackend>();
    }
    return s.backend->kind();
}

void Audio::Shutdown() { Initialize(AudioBackendKind::Silent); }

VoiceId Audio::StartVoice(AudioSource* source, float startTime) {
    AudioBackend& b = backend();
    AudioState& s = S();
    // Id 0 means "no voice", so the counter skips it when it wraps: 4294967295 is followed by 1.
    if (++s.lastVoice == 0) ++s.lastVoice;
    const VoiceId id = s.lastVoice;
    // A failed start uses up its id but leaves nothing tracked.
    if (!b.Play(id, source->clip, source->CurrentParams(), startTime)) return 0;
    s.tracked.push_back({id, Ref<AudioSource>(source)});
    return id;
}

void Audio::StopVoice(VoiceId voice) {
    // The flag is tested before backend() so that a source stopping its voice at process exit does
    // not reach the destroyed state.
    if (!voice || !stateAlive) return;
    backend().Stop(voice);
    std::erase_if(S().tracked, [voice](const AudioState::Tracked& t) { return t.voice == voice; });
}

void Audio::ClipDestroyed(ObjectId clip) {
    if (stateAlive && S().backend) S().backend->ForgetClip(clip);
}

void Audio::Update(float realDeltaTime) {
    AudioBackend& b = backend();
    auto& tracked = S().tracked;
    std::erase_if(tracked, [&](const AudioState::Tracked& t) {
        AudioSource* src = t.source.get();
        // A source that has started another voice no longer reports this id, so the older voice is
        // stopped here.
        if (!src || src->voice() != t.voice) {
            b.Stop(t.voice);
            return true;
        }
        b.SetParams(t.voice, src->CurrentParams());
        return false;
    });
    // Holding comes before the backend advances, so a voice does not move on in the frame in which
    // the game pauses.
    HoldForGamePause(tracked, b);
    b.Update(realDeltaTime);
    // Finished voices are released; a paused one waits for its source or for the game.
    std::erase_if(tracked, [&](const AudioState::Tracked& t) {
        AudioSource* src = t.source.get();
        // IsPlaying is also false for a paused voice, so both kinds of pause are checked first;
        // otherwise pausing would release the voice.
        if ((src && src->paused()) || t.heldByPause || b.IsPlaying(t.voice)) return false;
        b.Stop(t.voice);
        return true;
    });
}

}  // namespace engine
