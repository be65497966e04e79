#pragma once
// A short description of a sound, rendered into a clip at load so the game ships no recorded
// media. A recipe is a duration and a list of layers mixed together; each layer is an
// oscillator (sine, square, saw, triangle or noise) with a frequency sweep, optional vibrato
// and tremolo, an ADSR envelope, an optional filter (low-, high- or band-pass, with a cutoff
// sweep) and a soft drive. As JSON:
//
//   { "duration": 0.25, "normalize": 0.8, "seed": 3, "loop": false,
//     "layers": [ { "wave": "square", "frequency": [880, 1760], "sweep": "exponential",
//                   "duty": 0.5, "start": 0, "length": 0.25, "gain": 1,
//                   "envelope": { "attack": 0.002, "decay": 0.08, "sustain": 0.5, "release": 0.12 },
//                   "filter": { "type": "lowpass", "cutoff": [5000, 2000], "resonance": 0.707 },
//                   "vibrato": { "rate": 6, "depth": 0.02 }, "tremolo": { "rate": 4, "depth": 0.5 },
//                   "drive": 0 } ] }
//
// A layer may also play a line of notes: "notes": "C4 E4 G4 - C5" (a '-' rests), one every
// "step" seconds from its start, each held for "gate" of a step, "repeat" times over, the
// frequency's sweep (if any) applied to each note as a ratio; music is written that way.
// A number or a [start, end] pair may be given wherever a value sweeps. For noise the
// frequency is the rate at which new random values are drawn (smoothly joined): low rates
// rumble, 0 or absent gives white noise. A looping recipe crossfades its last `loopCrossfade`
// seconds into its start, so the clip (that much shorter) loops without a seam.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class SynthFilterType { None, LowPass, HighPass, BandPass };
enum class SweepCurve { Linear, Exponential };

struct SynthEnvelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.1f;  // seconds, level, seconds
};

struct SynthFilter {
    SynthFilterType type = SynthFilterType::None;
    float cutoffStart = 1000.f, cutoffEnd = 1000.f;  // Hz, swept exponentially over the layer
    float resonance = 0.7071f;                       // Q
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float frequencyStart = 440.f, frequencyEnd = 440.f;
    SweepCurve sweep = SweepCurve::Exponential;
    float duty = 0.5f;                            // square waves
    float vibratoRate = 0.f, vibratoDepth = 0.f;  // Hz, fraction of the frequency
    float tremoloRate = 0.f, tremoloDepth = 0.f;  // Hz, fraction of the level
    float start = 0.f;                            // seconds into the sound
    float length = -1.f;                          // seconds; below 0: to the end of the sound
    float gain = 1.f;
    float drive = 0.f;  // soft saturation, 0 = clean
    SynthEnvelope envelope;
    SynthFilter filter;
};

struct AudioRecipe {
    std::string name;
    float duration = 0.f;  // seconds; 0: until the last layer ends
    int sampleRate = 44100;
    float gain = 1.f;
    float normalize = 0.f;  // scale the peak to this level (0: leave it)
    bool loop = false;
    float loopCrossfade = 0.05f;
    std::uint32_t seed = 1;
    std::vector<SynthLayer> layers;

    // Throws AudioRecipeError naming the field and what was expected.
    static AudioRecipe FromJson(const nlohmann::json& json, std::string name = {});
};

class AudioRecipeError : public std::runtime_error {
public:
    AudioRecipeError(std::string fieldName, std::string expectedText)
        : std::runtime_error("field '" + fieldName + "': expected " + expectedText),
          field(std::move(fieldName)),
          expected(std::move(expectedText)) {}
    std::string field;
    std::string expected;
};

}  // namespace engine
