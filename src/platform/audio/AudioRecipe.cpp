/*
 * Reads a JSON recipe into an AudioRecipe and refuses whatever it does not understand, throwing an
 * AudioRecipeError that names the field by its path, such as "layers[2].envelope.attack". FromJson
 * reads the top-level fields and passes each layer to ReadLayers. That calls ReadLayer for the
 * sound itself and, if the layer has notes, copies the result once per sounding note, so one layer
 * in the text can become many in the recipe. The Reader class does the checking for every object
 * on the way; absent fields keep their defaults.
 */
#include "platform/audio/AudioRecipe.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
using nlohmann::json;

// Wraps one JSON object with the path that leads to it, so each failed check can say where it
// happened. It holds the object by reference, so the JSON must outlive the reader. An empty path
// stands for the recipe itself.
class Reader {
public:
    Reader(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw AudioRecipeError(path_.empty() ? "recipe" : path_, "an object");
    }
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    const json* Find(const char* key) const { return j_.contains(key) ? &j_.at(key) : nullptr; }
    // A misspelt key would silently fall back to a default: name it instead.
    void OnlyKeys(std::initializer_list<const char*> known) const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool ok = false;
            std::string list;
            for (const char* k : known) {
                ok = ok || it.key() == k;
                list += list.empty() ? k : std::string(", ") + k;
            }
            // Thrown only after the inner loop, so the message lists all the known fields and not
            // just those compared so far.
            if (!ok) throw AudioRecipeError(Path(it.key().c_str()), "no such field (known: " + list + ")");
        }
    }

    float Number(const char* key, float fallback, float min = -1e9f, float max = 1e9f) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number()) throw AudioRecipeError(Path(key), "a number");
        float f = v->get<float>();
        // Both limits are themselves allowed, and a value outside them is an error rather than
        // being clamped.
        if (f < min || f > max) throw AudioRecipeError(Path(key), "a number from " + Text(min) + " to " + Text(max));
        return f;
    }
    bool Flag(const char* key, bool fallback) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) throw AudioRecipeError(Path(key), "true or false");
        return v->get<bool>();
    }
    // A number, or a [start, end] pair.
    void Sweep(const char* key, float& start, float& end, float min, float max) const {
        const json* v = Find(key);
        // An absent field leaves start and end untouched, so the caller has to set its defaults
        // beforehand.
        if (!v) return;
        auto check = [&](const json& e) {
            // The type test comes first because get<float>() on a text would throw the JSON
            // library's own error, without the path.
            if (!e.is_number() || e.get<float>() < min || e.get<float>() > max)
                throw AudioRecipeError(Path(key),
                                       "a number from " + Text(min) + " to " + Text(max) + " or a [start, end] pair");
            return e.get<float>();
        };
        if (v->is_array() && v->size() == 2) {
            start = check((*v)[0]);
            end = check((*v)[1]);
        } else {
            // A single number means no sweep: both ends get the same value.
            start = end = check(*v);
        }
    }
    template <class E>
    E Choice(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> options) const {
        const json* v = Find(key);
        if (!v) return fallback;
        std::string list;
        for (auto& [n, e] : options) {
            if (v->is_string() && v->get<std::string>() == n) return e;
            list += list.empty() ? n : std::string(", ") + n;
        }
        // Also reached when the value is not a string; by now the list holds every option.
        throw AudioRecipeError(Path(key), "one of " + list);
    }

private:
    static std::string Text(float f) {
        std::string s = std::to_string(f);
        // std::to_string writes six decimals, so 0.01 arrives as "0.010000" and leaves as "0.01".
        // For 22050 the search stops at the point, which keeps the zero of the whole part, and the
        // next line removes the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const json& j_;
    std::string path_;
};

SynthLayer ReadLayer(const json& j, const std::string& path) {
    Reader r(j, path);
    // The note fields are listed here although ReadLayers reads them, since otherwise a layer with
    // notes would be rejected.
    r.OnlyKeys({"wave", "frequency", "sweep", "duty", "start", "length", "gain", "drive", "envelope", "filter",
                "vibrato", "tremolo", "notes", "step", "gate", "repeat"});
    SynthLayer l;
    l.wave = r.Choice<Waveform>("wave", Waveform::Sine,
                                {{"sine", Waveform::Sine},
                                 {"square", Waveform::Square},
                                 {"saw", Waveform::Saw},
                                 {"triangle", Waveform::Triangle},
                                 {"noise", Waveform::Noise}});
    // Has to follow the wave and precede the Sweep call, which keeps these values when no
    // frequency is given.
    l.frequencyStart = l.frequencyEnd = l.wave == Waveform::Noise ? 0.f : 440.f;
    r.Sweep("frequency", l.frequencyStart, l.frequencyEnd, 0.f, 22050.f);
    l.sweep = r.Choice<SweepCurve>("sweep", SweepCurve::Exponential,
                                   {{"linear", SweepCurve::Linear}, {"exponential", SweepCurve::Exponential}});
    l.duty = r.Number("duty", l.duty, 0.01f, 0.99f);
    l.start = r.Number("start", l.start, 0.f, 600.f);
    l.length = r.Number("length", l.length, -1.f, 600.f);
    l.gain = r.Number("gain", l.gain, 0.f, 16.f);
    l.drive = r.Number("drive", l.drive, 0.f, 100.f);
    if (const json* e = r.Find("envelope")) {
        // The nested reader carries the longer path, so an error reads "layers[0].envelope.attack"
        // and not just "attack".
        Reader er(*e, r.Path("envelope"));
        er.OnlyKeys({"attack", "decay", "sustain", "release"});
        l.envelope.attack = er.Number("attack", l.envelope.attack, 0.f, 600.f);
        l.envelope.decay = er.Number("decay", l.envelope.decay, 0.f, 600.f);
        l.envelope.sustain = er.Number("sustain", l.envelope.sustain, 0.f, 1.f);
        l.envelope.release = er.Number("release", l.envelope.release, 0.f, 600.f);
    }
    if (const json* f = r.Find("filter")) {
        Reader fr(*f, r.Path("filter"));
        fr.OnlyKeys({"type", "cutoff", "resonance"});
        // A filter object that names no type is read as low-pass.
        l.filter.type = fr.Choice<SynthFilterType>("type", SynthFilterType::LowPass,
                                                   {{"lowpass", SynthFilterType::LowPass},
                                                    {"highpass", SynthFilterType::HighPass},
                                                    {"bandpass", SynthFilterType::BandPass}});
        fr.Sweep("cutoff", l.filter.cutoffStart, l.filter.cutoffEnd, 10.f, 22050.f);
        l.filter.resonance = fr.Number("resonance", l.filter.resonance, 0.1f, 20.f);
    }
    if (const json* v = r.Find("vibrato")) {
        Reader vr(*v, r.Path("vibrato"));
        vr.OnlyKeys({"rate", "depth"});
        // These defaults count only when the object is present: an empty "vibrato" gives rate 5
        // and depth 0.02, while leaving it out keeps the layer's own values. Tremolo below works
        // the same way.
        l.vibratoRate = vr.Number("rate", 5.f, 0.f, 100.f);
        l.vibratoDepth = vr.Number("depth", 0.02f, 0.f, 1.f);
    }
    if (const json* t = r.Find("tremolo")) {
        Reader tr(*t, r.Path("tremolo"));
        tr.OnlyKeys({"rate", "depth"});
        l.tremoloRate = tr.Number("rate", 4.f, 0.f, 100.f);
        l.tremoloDepth = tr.Number("depth", 0.5f, 0.f, 1.f);
    }
    return l;
}

// "A4" is 440 Hz; sharps with '#', flats with 'b'. Negative for text that names no note.
float NoteFrequency(const std::string& note) {
    // Indexed by letter from A, while octaves start at C, so A is 9 semitones up and C is 0.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return -1.f;
    int semitone = kSemitone[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#')
        ++semitone, ++at;
    else if (note[at] == 'b')
        --semitone, ++at;
    // Exactly one octave digit from 0 to 8 must remain. The length is compared first, so "C#"
    // fails here for want of a digit, and so does "C10" for having two.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return -1.f;
    // Numbers semitones so that A4 is (4 + 1) * 12 + 9 = 69, the 440 Hz reference. C4 is 60, nine
    // semitones lower, or about 261.6 Hz. A flat may cross the octave: Cb4 is 59, the same as B3.
    const int midi = (note[at] - '0' + 1) * 12 + semitone;
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// A layer with "notes" plays its sound once per note: "C4 E4 G4 - C5" (a '-' rests for a step),
// one every `step` seconds from its start, each held for `gate` of a step, the whole line
// `repeat` times.
void ReadLayers(const json& j, const std::string& path, std::vector<SynthLayer>& out) {
    SynthLayer l = ReadLayer(j, path);
    Reader r(j, path);
    const json* notes = r.Find("notes");
    if (!notes) {
        out.push_back(l);
        return;
    }
    if (!notes->is_string()) throw AudioRecipeError(r.Path("notes"), "a text of notes such as \"C4 E4 - G4\"");
    const float step = r.Number("step", 0.25f, 0.001f, 60.f);
    const float gate = r.Number("gate", 0.9f, 0.01f, 1.f);
    // The fraction is cut off, so 2.7 plays the line twice.
    const int repeat = static_cast<int>(r.Number("repeat", 1.f, 1.f, 1000.f));
    std::vector<std::string> line;
    std::istringstream words(notes->get<std::string>());
    for (std::string w; words >> w;) line.push_back(w);
    if (line.empty()) throw AudioRecipeError(r.Path("notes"), "at least one note");
    // Keeps the layer's glide as a ratio so each note bends by the same interval: a frequency of
    // [440, 220] gives 0.5, and a note at 880 Hz then falls to 440. A start of 0, the default for
    // noise, would divide by zero, so the ratio is 1 and notes stay level.
    const float sweepRatio = l.frequencyStart > 0.f ? l.frequencyEnd / l.frequencyStart : 1.f;
    for (int pass = 0; pass < repeat; ++pass)
        for (size_t i = 0; i < line.size(); ++i) {
            // A rest adds no layer but still takes up its step, because the start time below is
            // worked out from i.
            if (line[i] == "-") continue;
            const float f = NoteFrequency(line[i]);
            if (f <= 0.f)
                throw AudioRecipeError(r.Path("notes"),
                                       "notes such as C4, F#3 or Bb5 and '-' for a rest, not '" + line[i] + "'");
            SynthLayer n = l;
            n.frequencyStart = f;
            n.frequencyEnd = f * sweepRatio;
            // Counts steps over all passes. With start 1, step 0.25 and a line of four, the third
            // note of the second pass begins at 1 + 0.25 * (4 + 2) = 2.5 seconds.
            n.start = l.start + step * static_cast<float>(pass * line.size() + i);
            // Replaces the layer's own length: a step of 0.25 with the default gate of 0.9 lasts
            // 0.225 seconds.
            n.length = step * gate;
            out.push_back(n);
        }
}
}  // namespace

AudioRecipe AudioRecipe::FromJson(const json& j, std::string name) {
    Reader r(j, "");
    // "type" and "name" are accepted but not read here; the recipe's name comes from the argument.
    r.OnlyKeys(
        {"type", "name", "duration", "sampleRate", "gain", "normalize", "loop", "loopCrossfade", "seed", "layers"});
    AudioRecipe out;
    out.name = std::move(name);
    out.duration = r.Number("duration", 0.f, 0.f, 600.f);
    out.sampleRate = static_cast<int>(r.Number("sampleRate", 44100.f, 8000.f, 192000.f));
    out.gain = r.Number("gain", 1.f, 0.f, 16.f);
    out.normalize = r.Number("normalize", 0.f, 0.f, 1.f);
    out.loop = r.Flag("loop", false);
    out.loopCrossfade = r.Number("loopCrossfade", out.loopCrossfade, 0.f, 60.f);
    out.seed = static_cast<std::uint32_t>(r.Number("seed", 1.f, 0.f, 4294967295.f));
    const json* layers = r.Find("layers");
    // The layers are the one required field: a missing, empty or non-array value is refused.
    if (!layers || !layers->is_array() || layers->empty())
        throw AudioRecipeError("layers", "a list of at least one layer");
    // Layers are added in list order, and the index goes into the path so that errors point at the
    // right entry.
    for (size_t i = 0; i < layers->size(); ++i)
        ReadLayers((*layers)[i], "layers[" + std::to_string(i) + "]", out.layers);
    return out;
}

}  // namespace engine
