/*
 * Maps voice ids to OpenAL sources and clips to OpenAL buffers, with Impl owning all of them. Both
 * factories fill an Impl, create its context and only then build the backend, so a failed step
 * just drops the Impl. Play finds or uploads the clip's buffer, takes a source from the pool and
 * records the voice; Stop puts the source back. A voice that runs out stays recorded until it is
 * stopped or its id is played again. In loopback mode Update converts elapsed time to frames,
 * Render appends them to a buffer, and the two Take functions empty it.
 */
#include "platform/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/core/Log.h"

namespace engine {

// A source belongs either to a voice or to freeSources, not both, so the destructor deletes each
// one once. Buffers are shared between voices and stay until ForgetClip or destruction.
struct OpenALBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int rate = 44100;
    std::string name;
    // Set for loopback only; a device backend leaves it null, and Render returns before reaching
    // it.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    bool float32 = false;
    bool warnedPlay = false;

    // Holding the clip keeps it alive while the voice exists, and Seek reads its length. The
    // params are the last ones requested, kept for GetParams.
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<AudioClip> clip;
        VoiceParams params;
    };
    std::unordered_map<VoiceId, Voice> voices;
    std::unordered_map<ObjectId, ALuint> buffers;
    std::vector<ALuint> freeSources;
    // Both hold left and right interleaved, two floats per frame. scratch is a member so its
    // memory is reused between calls.
    std::vector<float> rendered, scratch;
    // The fraction of a frame left over from earlier updates.
    double pendingFrames = 0;

    // Also cleans up after a half-finished open, where the context may be null. The al calls need
    // a current context, sources go before the buffers they may still hold, and the context goes
    // before its device.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [id, v] : voices) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
            if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
            for (auto& [id, b] : buffers) alDeleteBuffers(1, &b);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    const Voice* Find(VoiceId id) const {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    // Returns the cached buffer or uploads the clip once. 0 means failure, which works because
    // OpenAL does not hand out 0 as a buffer name.
    ALuint BufferFor(const AudioClip& clip) {
        if (auto it = buffers.find(clip.GetInstanceID()); it != buffers.end()) return it->second;
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        const std::vector<float>& samples = clip.data();  // a deferred clip is made here
        const auto bytes = static_cast<ALsizei>(samples.size() * (float32 ? sizeof(float) : sizeof(std::int16_t)));
        if (float32) {
            alBufferData(b, AL_FORMAT_MONO_FLOAT32, samples.data(), bytes, clip.frequency());
        } else {
            // A local copy is enough, as alBufferData copies the data before it returns.
            std::vector<std::int16_t> pcm = clip.ToPcm16();
            alBufferData(b, AL_FORMAT_MONO16, pcm.data(), bytes, clip.frequency());
        }
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        // Recorded only after a successful upload, so a failed clip is tried again on its next
        // play.
        buffers[clip.GetInstanceID()] = b;
        return b;
    }

    // Prefers a pooled source. The settings made below for a new source survive pooling, except
    // the position, which Apply sets for each voice.
    ALuint TakeSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        // 2D: at the listener, no distance model.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
        return s;
    }

    void ReleaseSource(ALuint s) {
        alSourceStop(s);
        // Detaching the buffer lets it be deleted later. It comes after the stop because OpenAL
        // refuses to change the buffer of a playing source.
        alSourcei(s, AL_BUFFER, 0);
        // Clears any pending error, so the next check elsewhere does not blame its own call for
        // it.
        alGetError();
        freeSources.push_back(s);
    }

    // On failure nothing is undone here; the caller drops the Impl and its destructor does the
    // cleanup.
    bool CreateContext(const ALCint* attributes, std::string& error) {
        context = alcCreateContext(device, attributes);
        if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
            error = "cannot create an OpenAL context";
            return false;
        }
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        // The device chooses its own mixing rate, so the default is replaced by what it reports.
        if (frequency > 0) rate = frequency;
        // Needs the current context made above. The result decides whether BufferFor uploads
        // floats or 16-bit samples.
        float32 = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        return true;
    }

    static void Apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, std::max(p.gain, 0.f));
        alSourcef(s, AL_PITCH, PlayablePitch(p.pitch));
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // Panned by where it sits on a half circle in front of the listener.
        const float pan = std::clamp(p.pan, -1.f, 1.f);
        // The point lies at distance 1 for every pan, with negative z in front of the listener.
        // Pan 0 gives (0, 0, -1) and pan 0.6 gives (0.6, 0, -0.8).
        alSource3f(s, AL_POSITION, pan, 0.f, -std::sqrt(1.f - pan * pan));
    }
};

namespace {
// -7.5 dB: the loudest moments of a level (a smash on top of pickups, footsteps and the music)
// then peak about 3 dB under full scale.
constexpr float kDeviceHeadroomGain = 0.42f;
// OpenAL Soft reports a missing device on stderr itself; the engine logs one line instead.
void QuietLibraryLog() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

}  // namespace

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALBackend::~OpenALBackend() = default;

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice(const std::string& deviceName, std::string& error) {
    // Called before the first OpenAL call, so the level is in place when the library starts. A
    // level already set in the environment is kept.
    QuietLibraryLog();
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        error = deviceName.empty() ? "no default output device" : "cannot open the device '" + deviceName + "'";
        return nullptr;
    }
    // The device mixes with headroom under its output limiter, so a rare pile-up of sounds is
    // squeezed instead of clipped.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    // Returning here destroys impl, which closes the device.
    if (!impl->CreateContext(attributes, error)) return nullptr;
    // Listener gain scales the whole mix, so the voices keep their own gains. It acts on the
    // current context and so follows CreateContext.
    alListenerf(AL_GAIN, kDeviceHeadroomGain);
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->name = name ? name : "OpenAL device";
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(std::string& error, int sampleRate) {
    QuietLibraryLog();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "the OpenAL library has no loopback device";
        return nullptr;
    }
    // Extension functions are looked up at run time. The null device is right here because no
    // device is open yet.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) {
        error = "the OpenAL loopback functions are missing";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = open(nullptr);
    if (!impl->device) {
        error = "cannot open the OpenAL loopback device";
        return nullptr;
    }
    // Asked before the context is created, as the attributes below demand exactly this format and
    // Render relies on two floats per frame.
    if (supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        error = "the loopback device cannot render stereo float samples";
        return nullptr;
    }
    // Pairs of key and value, closed by a 0. HRTF is off so that spatial filtering does not colour
    // the samples.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!impl->CreateContext(attributes, error)) return nullptr;
    impl->loopback = true;
    impl->render = render;
    // Overrides the rate read by CreateContext, so Update counts frames at the rate that was asked
    // for.
    impl->rate = sampleRate;
    impl->name = "OpenAL loopback";
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

AudioBackendKind OpenALBackend::kind() const {
    return impl_->loopback ? AudioBackendKind::Loopback : AudioBackendKind::Device;
}
const std::string& OpenALBackend::deviceName() const { return impl_->name; }
int OpenALBackend::sampleRate() const { return impl_->rate; }

bool OpenALBackend::Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                         float startTime) {
    if (!clip || clip->samples() == 0) return false;
    // Frees the source of an earlier sound under this id. Without it the assignment to voices
    // below would lose track of that source while it still played.
    Stop(voice);
    ALuint buffer = impl_->BufferFor(*clip);
    ALuint source = buffer ? impl_->TakeSource() : 0;
    if (!source) {
        // Logged once per backend, so running out of sources does not fill the log on every
        // attempt.
        if (!impl_->warnedPlay)
            Debug::LogWarningFormat("Audio: cannot play '{0}' (out of OpenAL buffers or sources)", clip->name);
        impl_->warnedPlay = true;
        return false;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Impl::Apply(source, params);
    if (startTime > 0.f) alSourcef(source, AL_SEC_OFFSET, std::min(startTime, clip->length()));
    alSourcePlay(source);
    // OpenAL keeps the first error until it is read, so this one check covers all the calls since
    // TakeSource. On failure the source returns to the pool and no voice is recorded.
    if (alGetError() != AL_NO_ERROR) {
        impl_->ReleaseSource(source);
        return false;
    }
    impl_->voices[voice] = {source, clip, params};
    return true;
}

void OpenALBackend::Stop(VoiceId voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    impl_->ReleaseSource(it->second.source);
    impl_->voices.erase(it);
}

void OpenALBackend::StopAll() {
    // The map is cleared after the loop, because erasing entries inside it would invalidate the
    // iteration.
    for (auto& [id, v] : impl_->voices) impl_->ReleaseSource(v.source);
    impl_->voices.clear();
}

void OpenALBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    it->second.params = params;
    Impl::Apply(it->second.source, params);
}

void OpenALBackend::SetPaused(VoiceId voice, bool paused) {
    const Impl::Voice* v = impl_->Find(voice);
    if (!v) return;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // The state is checked both ways because alSourcePlay restarts a source that is already
    // playing and would revive one that has finished. Only a paused source resumes where it was.
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
}

// False for a paused voice as well as for a finished or unknown one.
bool OpenALBackend::IsPlaying(VoiceId voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    if (!v) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALBackend::Time(VoiceId voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    if (!v) return 0.f;
    ALfloat seconds = 0.f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALBackend::Seek(VoiceId voice, float seconds) {
    if (const Impl::Voice* v = impl_->Find(voice))
        alSourcef(v->source, AL_SEC_OFFSET, std::clamp(seconds, 0.f, v->clip->length()));
    // Drops any error from the offset call, so that it does not surface in the check of a later
    // Play.
    alGetError();
}

bool OpenALBackend::GetParams(VoiceId voice, VoiceParams& out) const {
    const Impl::Voice* v = impl_->Find(voice);
    if (!v) return false;
    // These are the values as requested, not the clamped ones that Apply sent to OpenAL.
    out = v->params;
    return true;
}

// Counts recorded voices, including paused ones and those that have run out but were not stopped.
size_t OpenALBackend::VoiceCount() const { return impl_->voices.size(); }

void OpenALBackend::Update(float realDeltaTime) {
    if (!impl_->loopback || realDeltaTime <= 0.f) return;
    // Only whole frames can be rendered, so the fraction waits for the next update. At 44100,
    // 0.0101 seconds is 445.41 frames: 445 are rendered and 0.41 is carried over, so the output
    // does not drift from the clock.
    impl_->pendingFrames += static_cast<double>(realDeltaTime) * impl_->rate;
    auto frames = static_cast<size_t>(impl_->pendingFrames);
    impl_->pendingFrames -= static_cast<double>(frames);
    Render(frames);
}

void OpenALBackend::Render(size_t frames) {
    if (!impl_->loopback || frames == 0) return;
    impl_->scratch.resize(frames * 2);
    impl_->render(impl_->device, impl_->scratch.data(), static_cast<ALCsizei>(frames));
    // Keep at most about three minutes; tests take what they need as they go.
    constexpr size_t kMaxKept = size_t(1) << 24;
    // When the limit would be passed, about the oldest half is dropped. Dividing by 4 and doubling
    // keeps the count even: 10 floats lose 4, two whole frames, while a plain half of 5 would swap
    // left and right from then on.
    if (impl_->rendered.size() + 2 * frames > kMaxKept)
        impl_->rendered.erase(impl_->rendered.begin(),
                              impl_->rendered.begin() + static_cast<long>(impl_->rendered.size() / 4 * 2));
    impl_->rendered.insert(impl_->rendered.end(), impl_->scratch.begin(), impl_->scratch.end());
}

std::vector<float> OpenALBackend::TakeRenderedSamples() {
    std::vector<float> out(impl_->rendered.size() / 2);
    // Averaging the two channels keeps the result within the range of the inputs.
    for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (impl_->rendered[2 * i] + impl_->rendered[2 * i + 1]);
    impl_->rendered.clear();
    return out;
}

std::vector<float> OpenALBackend::TakeRenderedStereo() {
    std::vector<float> out;
    // The swap hands over the samples without copying and leaves rendered empty.
    out.swap(impl_->rendered);
    return out;
}

// Voices using the clip have to be stopped first, as OpenAL refuses to delete a buffer attached to
// a source. A clip that was not uploaded is ignored.
void OpenALBackend::ForgetClip(ObjectId clip) {
    auto it = impl_->buffers.find(clip);
    if (it == impl_->buffers.end()) return;
    alDeleteBuffers(1, &it->second);
    alGetError();
    impl_->buffers.erase(it);
}

}  // namespace engine
