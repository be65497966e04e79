/*
 * Keeps a table of voices by id and moves their clocks forward in Update, so callers can ask about
 * playback while no sound is made. Play adds or replaces an entry, the setters and Seek change it
 * in place, and the queries read it. A voice that has ended keeps its entry, and counts in
 * VoiceCount, until it is stopped or replaced.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <cmath>

namespace engine {

bool SilentAudioBackend::Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                              float startTime) {
    if (!clip) return false;
    Voice v;
    v.clip = clip;
    v.params = params;
    // Holds the start within the clip: for a 2 s clip, 5 becomes 2 and -1 becomes 0.
    v.time = std::clamp(static_cast<double>(startTime), 0.0, static_cast<double>(clip->length()));
    // A start at the very end is stored but not playing. Empty clips are never playing either,
    // which keeps a zero length away from the fmod in Update.
    v.playing = clip->length() > 0.f && v.time < clip->length();
    voices_[voice] = std::move(v);
    return true;
}

void SilentAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing && !it->second.paused;
}

float SilentAudioBackend::Time(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : static_cast<float>(it->second.time);
}

void SilentAudioBackend::Seek(VoiceId voice, float seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v.clip->length()));
    // Reaching the end this way stops even a looping voice, and only Play sets it going again.
    if (v.time >= v.clip->length()) v.playing = false;
}

bool SilentAudioBackend::GetParams(VoiceId voice, VoiceParams& out) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    out = it->second.params;
    return true;
}

void SilentAudioBackend::Update(float dt) {
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.paused) continue;
        const double length = v.clip->length();
        v.time += static_cast<double>(dt) * PlayablePitch(v.params.pitch);
        if (v.time < length) continue;
        if (v.params.loop) {
            // Keeps the overshoot so that loops do not drift: 2.3 s in a 2 s clip goes on from 0.3
            // s.
            v.time = std::fmod(v.time, length);
        } else {
            v.time = 0;
            v.playing = false;
        }
    }
}

}  // namespace engine
