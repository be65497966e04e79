/*
 * Turns a recipe into mono samples. Each layer is added into one shared mix, and the finished mix
 * then gets gain, normalization, the loop crossfade and a final clamp, in that order. Within a
 * layer a sample passes from the oscillator through the filter, envelope, tremolo and drive. The
 * asset loader wraps this in a sample cache, so a recipe found there is not rendered at load.
 */
#include "platform/audio/AudioSynth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/AssetLoadContext.h"
#include "platform/audio/SoundCache.h"

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A xorshift generator with its own state, so the values depend on the seed alone and not on what
// else was rendered before.
class NoiseSource {
public:
    // The added constant gives seed 0 a non-zero state; from zero the shifts in Next would return
    // zero forever.
    explicit NoiseSource(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 to just under 2, so the
        // result reaches -1 but stays below 1.
        return static_cast<float>(state_ >> 40) / static_cast<float>(1u << 23) - 1.f;
    }

private:
    std::uint64_t state_;
};

// Removes most of the aliasing of a hard edge (polynomial band-limited step).
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    // Just after the edge the correction climbs from -1 to 0 over one sample step. Just before it,
    // in the branch below, it climbs from 0 to 1. Subtracted from a saw, both sides of the jump
    // meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

float Sweep(float from, float to, double u, SweepCurve curve) {
    // A ratio needs two positive ends, so a sweep from or to 0 falls back to linear. Halfway from
    // 880 to 1760 the exponential curve gives about 1245, the linear one 1320.
    if (curve == SweepCurve::Exponential && from > 0 && to > 0)
        return static_cast<float>(from * std::pow(static_cast<double>(to) / from, u));
    return static_cast<float>(from + (to - from) * u);
}

float Envelope(const SynthEnvelope& e, float t, float length) {
    float a = e.attack, d = e.decay, r = e.release;
    const float sum = a + d + r;
    // Stages that don't fit are shrunk by the same factor, so the decay has ended by the time the
    // release starts. The default 0.005 + 0.05 + 0.1 in a layer of 0.0775 seconds is halved
    // throughout.
    if (sum > length && sum > 0) {
        const float k = length / sum;
        a *= k, d *= k, r *= k;
    }
    // A stage of zero length is skipped, which also avoids dividing by it. With sustain 0.5, the
    // middle of the decay gives 0.75.
    if (a > 0 && t < a) return t / a;
    if (d > 0 && t < a + d) return 1.f - (1.f - e.sustain) * (t - a) / d;
    if (r > 0 && t > length - r) return e.sustain * std::max(0.f, (length - t) / r);
    return e.sustain;
}

// Biquad in transposed direct form II (coefficients from the audio EQ cookbook).
class Biquad {
public:
    // Only the coefficients change here. The history in z1_ and z2_ is kept, so the cutoff can
    // move during a sound without restarting the filter.
    void Set(SynthFilterType type, float cutoff, float q, int rate) {
        // The cutoff stays below half the sample rate, where the formulas stop being valid; at
        // 44100 the upper limit is 19845 Hz.
        const double w = kTwoPi * std::clamp(cutoff, 10.f, 0.45f * rate) / rate;
        const double c = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.1f));
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
            case SynthFilterType::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
            case SynthFilterType::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
            case SynthFilterType::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
            case SynthFilterType::None: b0 = 1 + alpha, b1 = -2 * c, b2 = 1 - alpha; break;  // passes unchanged
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        const double y = b0_ * x + z1_;
        // The order matters: z1_ needs the new y and the previous z2_, so z2_ is updated last.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

void RenderLayer(const SynthLayer& l, std::uint64_t seed, int rate, float duration, std::vector<float>& mix) {
    const float length = l.length >= 0 ? l.length : duration - l.start;
    const size_t first = static_cast<size_t>(std::lround(l.start * rate));
    if (length <= 0 || first >= mix.size()) return;
    // Samples beyond the end of the mix are cut, but the envelope still runs on the full length,
    // so a layer cut this way can end before its release.
    const size_t count = std::min(static_cast<size_t>(std::lround(length * rate)), mix.size() - first);
    NoiseSource noise(seed);
    float held = noise.Next(), next = noise.Next();
    double phase = 0, noisePhase = 0;
    Biquad filter;
    const bool filtered = l.filter.type != SynthFilterType::None;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Dividing by count - 1 makes the last sample land on the end value of the sweep; a single
        // sample uses the start value.
        const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        double f = Sweep(l.frequencyStart, l.frequencyEnd, u, l.sweep);
        if (l.vibratoDepth > 0) f *= 1.0 + l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
        const double dt = f / rate;
        double s = 0;
        switch (l.wave) {
            case Waveform::Sine: s = std::sin(kTwoPi * phase); break;
            case Waveform::Square:
                // The wave rises at phase 0 and falls at phase duty, so one correction is added
                // and the other subtracted. The second phase is shifted to read 0 at the fall:
                // with duty 0.25, phase 0.25 becomes fmod(1.0, 1.0) = 0.
                s = (phase < l.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                    PolyBlep(std::fmod(phase + 1.0 - l.duty, 1.0), dt);
                break;
            case Waveform::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            // It runs from 1 at phase 0 to -1 at 0.5 and back without a jump, so it needs no edge
            // correction.
            case Waveform::Triangle: s = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            case Waveform::Noise:
                if (f <= 0 || f >= rate * 0.5) {
                    s = noise.Next();
                } else {
                    // Random values drawn f times a second, joined smoothly.
                    noisePhase += dt;
                    // The remainder is carried over, which keeps the average draw rate at f even
                    // when a period is not a whole number of samples.
                    while (noisePhase >= 1.0) {
                        noisePhase -= 1.0;
                        held = next;
                        next = noise.Next();
                    }
                    // The curve is flat at both ends, so neighbouring segments join without a
                    // corner.
                    const double k = noisePhase * noisePhase * (3.0 - 2.0 * noisePhase);
                    s = held + (next - held) * k;
                }
                break;
        }
        // The phase is accumulated rather than computed from t, so a changing frequency bends the
        // pitch without jumps in the wave.
        phase += dt;
        phase -= std::floor(phase);
        if (filtered) {
            // Coefficients cost a sine and a cosine, so they are refreshed every 32 samples, about
            // 0.7 ms at 44100. Sample 0 is included, so the filter is set before its first use.
            if (i % 32 == 0)
                filter.Set(l.filter.type, Sweep(l.filter.cutoffStart, l.filter.cutoffEnd, u, SweepCurve::Exponential),
                           l.filter.resonance, rate);
            s = filter.Process(static_cast<float>(s));
        }
        double x = s * Envelope(l.envelope, t, length);
        // The level swings between 1 and 1 - tremoloDepth, starting at full level.
        if (l.tremoloDepth > 0) x *= 1.0 - l.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * l.tremoloRate * t));
        // Dividing by tanh(1 + drive) maps an input of 1 back to 1, so more drive thickens the
        // sound without raising its peak.
        if (l.drive > 0) x = std::tanh(x * (1.0 + l.drive)) / std::tanh(1.0 + l.drive);
        mix[first + i] += static_cast<float>(x * l.gain);
    }
}

// The last `fade` samples are blended into the first ones (equal power), and dropped.
void MakeSeamless(std::vector<float>& s, size_t fade) {
    // At most a quarter of the clip is used, so the blended start and the dropped tail cannot
    // overlap.
    fade = std::min(fade, s.size() / 4);
    if (fade == 0) return;
    const size_t keep = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / fade;
        // At i = 0 the result is exactly s[keep], the sample that followed the last one kept, so
        // the jump back to the start continues the wave.
        s[i] = static_cast<float>(s[i] * std::sqrt(w) + s[keep + i] * std::sqrt(1.0 - w));
    }
    s.resize(keep);
}
}  // namespace

std::shared_ptr<AudioClip> AudioSynth::Render(const AudioRecipe& r) {
    const int rate = r.sampleRate > 0 ? r.sampleRate : AudioClip::kDefaultFrequency;
    float duration = r.duration;
    if (duration <= 0)
        for (const SynthLayer& l : r.layers) duration = std::max(duration, l.start + std::max(l.length, 0.f));
    std::vector<float> mix(static_cast<size_t>(std::lround(std::max(duration, 0.f) * rate)), 0.f);
    // Each layer gets its own seed, so two noise layers in one recipe do not play identical noise.
    for (size_t i = 0; i < r.layers.size(); ++i) RenderLayer(r.layers[i], r.seed * 7919ull + i, rate, duration, mix);

    float peak = 0;
    for (float& v : mix) {
        // Gain is applied before the peak is measured, so with normalize set the peak ends at that
        // level whatever the gain.
        v *= r.gain;
        peak = std::max(peak, std::fabs(v));
    }
    if (r.normalize > 0 && peak > 0)
        for (float& v : mix) v *= r.normalize / peak;
    if (r.loop) MakeSeamless(mix, static_cast<size_t>(std::lround(r.loopCrossfade * rate)));
    // Must come last: the square-root weights of the crossfade can add up to about 1.41, which may
    // push a normalized loop past full scale.
    for (float& v : mix) v = std::clamp(v, -1.f, 1.f);
    return AudioClip::Create(r.name, std::move(mix), rate);
}

std::shared_ptr<AudioClip> AudioSynth::Render(const nlohmann::json& recipe, std::string name) {
    return Render(AudioRecipe::FromJson(recipe, std::move(name)));
}

void AudioSynth::RegisterAssetType() {
    AssetRegistry::Get().RegisterType("SoundRecipe", [](const AssetLoadContext& ctx) -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<SoundRecipeAsset>();
        try {
            asset->recipe = AudioRecipe::FromJson(ctx.json(), ctx.name());
        } catch (const AudioRecipeError& e) {
            ctx.Fail(e.field, e.expected);
        }
        // Rendered once per recipe and version; later starts read the samples back when the clip
        // is first played. A file found damaged then is rendered and written again.
        const std::uint64_t key = SoundCache::KeyOf(ctx.json().dump());
        int frequency = 0;
        size_t samples = 0;
        if (SoundCache::Peek(ctx.name(), key, frequency, samples)) {
            // The lambda captures copies because it runs when the samples are first needed, after
            // this load has returned.
            asset->clip =
                AudioClip::Deferred(ctx.name(), samples, frequency, [name = ctx.name(), key, recipe = asset->recipe] {
                    int stored = 0;
                    std::vector<float> read;
                    if (SoundCache::ReadSamples(name, key, stored, read)) return read;
                    auto clip = Render(recipe);
                    SoundCache::Write(name, key, *clip);
                    return clip->data();
                });
        } else {
            asset->clip = Render(asset->recipe);
            SoundCache::Write(ctx.name(), key, *asset->clip);
        }
        return asset;
    });
}

}  // namespace engine
