/*
 * Makes sine clips and measures sample buffers by loudness and zero crossings over a time window.
 * Both measurements cut the window to the signal's end and return 0 when nothing is left of it.
 */
#pragma once
// Clips and measurements the audio tests share.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio_test {

inline std::shared_ptr<engine::AudioClip> Tone(float hz, float seconds, float level = 0.5f, const char* name = "tone") {
    std::vector<float> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(6.2831853f * hz * static_cast<float>(i) / 44100.f);
    return engine::AudioClip::Create(name, std::move(s));
}

// Sign changes per second in [from, to) seconds of a 44.1 kHz signal.
inline double ZeroCrossingRate(const std::vector<float>& s, double from, double to, int rate = 44100) {
    size_t a = static_cast<size_t>(from * rate), b = std::min(s.size(), static_cast<size_t>(to * rate));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        if ((s[i - 1] < 0.f) != (s[i] < 0.f)) ++crossings;
    // Dividing by the window's real length keeps the rate right when the signal ends before the
    // requested time.
    return b > a ? crossings / (static_cast<double>(b - a) / rate) : 0.0;
}

// Root mean square level of [from, to) seconds; a sine of amplitude 0.5 gives about 0.35.
inline double Rms(const std::vector<float>& s, double from, double to, int rate = 44100) {
    size_t a = static_cast<size_t>(from * rate), b = std::min(s.size(), static_cast<size_t>(to * rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

}  // namespace audio_test
