/*
 * Keeps at most one backend voice per component, with voice_ as its handle and 0 meaning none.
 * Each start goes through Stop, so a replay cuts off the earlier sound instead of layering over
 * it. Enabling, disabling and destroying the component drive the same start and stop path, while
 * CurrentParams computes the mix values from the public fields on demand.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

// voice_ and paused_ are not copied and keep their defaults. A new setting has to be added to this
// list by hand.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      panStereo(o.panStereo),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      ignoreGamePause(o.ignoreGamePause) {}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarningFormat("AudioSource on '{0}' cannot play while it is disabled", gameObject()->name);
        return;
    }
    StartPlaying();
}

void AudioSource::StartPlaying() {
    Stop();
    if (clip) voice_ = Audio::StartVoice(this, 0.f);
}

void AudioSource::Stop() {
    if (voice_) Audio::StopVoice(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    Audio::backend().SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    Audio::backend().SetPaused(voice_, false);
    paused_ = false;
}

// voice_ can stay set after a clip has run out, so the backend is asked as well.
bool AudioSource::isPlaying() const { return voice_ && !paused_ && Audio::backend().IsPlaying(voice_); }

float AudioSource::time() const { return voice_ ? Audio::backend().Time(voice_) : 0.f; }

void AudioSource::SetTime(float seconds) {
    if (voice_) Audio::backend().Seek(voice_, seconds);
}

VoiceParams AudioSource::CurrentParams() const {
    VoiceParams p;
    p.pitch = pitch;
    p.loop = loop;
    p.pan = std::clamp(panStereo, -1.f, 1.f);
    p.gain = (mute || AudioSettings::mute) ? 0.f : std::max(volume, 0.f) * std::clamp(AudioSettings::volume, 0.f, 1.f);
    if (spatialBlend > 0.f && p.gain > 0.f) {
        if (const AudioListener* listener = AudioListener::current()) {
            float d = math::Magnitude(transform()->position() - listener->transform()->position());
            // The floor avoids dividing zero by zero, and hi is never below lo, as std::clamp
            // requires. With distances 1 to 500, d = 4 gives 0.25, and a blend of 0.5 makes the
            // factor 0.625.
            float lo = std::max(minDistance, 1e-3f), hi = std::max(maxDistance, lo);
            float attenuation = lo / std::clamp(d, lo, hi);
            p.gain *= 1.f + (attenuation - 1.f) * math::Clamp01(spatialBlend);
        }
    }
    return p;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) StartPlaying();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
