/*
 * Renders small JSON sound recipes into clips and checks the samples by measurement: length, peak,
 * loudness over a window and zero crossings. Recipes reach the synth directly or as files that the
 * asset registry loads, and the second way also goes through a sample cache on disk. The recipe
 * constants are shared between tests, so a change to one can upset the numbers expected in
 * another. The asset tests work on the one shared registry: they clear it, register the recipe
 * type and load a directory, in that order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/SoundCache.h"
#include "platform/loop/Application.h"
#include "support/TempDir.h"

using namespace engine;
using audio_test::Rms;
using audio_test::ZeroCrossingRate;
using nlohmann::json;

namespace {
// Example recipes for the game's kinds of sound.
const char* kSmash = R"({ "duration": 0.7, "normalize": 0.9, "seed": 11, "layers": [
    { "wave": "noise", "envelope": { "attack": 0.002, "decay": 0.15, "sustain": 0.3, "release": 0.45 },
      "filter": { "type": "lowpass", "cutoff": [6000, 300] }, "gain": 0.9 },
    { "wave": "sine", "frequency": [110, 40], "length": 0.3,
      "envelope": { "attack": 0.001, "decay": 0.25, "sustain": 0, "release": 0.04 }, "gain": 0.8 },
    { "wave": "noise", "frequency": 60, "start": 0.05, "filter": { "type": "lowpass", "cutoff": 400 },
      "envelope": { "attack": 0.01, "decay": 0.3, "sustain": 0.2, "release": 0.3 }, "gain": 0.5 } ] })";

// The cache test drops the first character of this text to splice in a type field, so it must
// start with the opening brace. Both layers rise by an octave, and the second ends with the clip:
// 0.06 + 0.19 = 0.25 s.
const char* kPickup = R"({ "duration": 0.25, "normalize": 0.8, "layers": [
    { "wave": "square", "frequency": [880, 1760], "duty": 0.5, "filter": { "type": "lowpass", "cutoff": 5000 },
      "envelope": { "attack": 0.002, "decay": 0.08, "sustain": 0.5, "release": 0.12 } },
    { "wave": "sine", "frequency": [1760, 3520], "start": 0.06, "length": 0.19, "gain": 0.5,
      "envelope": { "attack": 0.002, "decay": 0.05, "sustain": 0.4, "release": 0.1 } } ] })";

const char* kHit = R"({ "duration": 0.3, "normalize": 0.9, "seed": 5, "layers": [
    { "wave": "noise", "filter": { "type": "lowpass", "cutoff": [3000, 500] },
      "envelope": { "attack": 0.001, "decay": 0.05, "sustain": 0.2, "release": 0.2 }, "gain": 0.6 },
    { "wave": "sine", "frequency": [180, 60], "drive": 1.5,
      "envelope": { "attack": 0.001, "decay": 0.12, "sustain": 0, "release": 0.1 } } ] })";

const char* kFootstep = R"({ "duration": 0.18, "normalize": 0.8, "seed": 2, "layers": [
    { "wave": "sine", "frequency": [70, 45], "envelope": { "attack": 0.002, "decay": 0.1, "sustain": 0, "release": 0.05 } },
    { "wave": "noise", "filter": { "type": "lowpass", "cutoff": 900 }, "gain": 0.4,
      "envelope": { "attack": 0.001, "decay": 0.04, "sustain": 0, "release": 0.05 } } ] })";

// The attacks of 0.15 to 0.2 s give the slow swell that the character test measures against the
// first 30 ms.
const char* kRoar = R"({ "duration": 1.4, "normalize": 0.9, "seed": 9, "layers": [
    { "wave": "saw", "frequency": [95, 70], "vibrato": { "rate": 7, "depth": 0.04 }, "drive": 2, "gain": 0.7,
      "filter": { "type": "lowpass", "cutoff": [1200, 500], "resonance": 1.2 },
      "envelope": { "attack": 0.15, "decay": 0.3, "sustain": 0.8, "release": 0.5 } },
    { "wave": "noise", "frequency": 400, "filter": { "type": "bandpass", "cutoff": 600, "resonance": 0.8 }, "gain": 0.4,
      "envelope": { "attack": 0.15, "decay": 0.3, "sustain": 0.8, "release": 0.5 } },
    { "wave": "sine", "frequency": 48, "gain": 0.5,
      "envelope": { "attack": 0.2, "decay": 0.2, "sustain": 0.9, "release": 0.5 } } ] })";

// The finished loop lasts 4.0 s: the 4.5 s duration less the 0.5 s crossfade. Zero attack and
// release with sustain at 1 keep the envelope flat, so it adds no dip at the seam, and the 0.5 Hz
// tremolo fits two whole cycles into the loop.
const char* kAmbience =
    R"({ "duration": 4.5, "loop": true, "loopCrossfade": 0.5, "normalize": 0.5, "seed": 4, "layers": [
    { "wave": "noise", "filter": { "type": "lowpass", "cutoff": 400 },
      "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } },
    { "wave": "noise", "filter": { "type": "bandpass", "cutoff": 1500, "resonance": 0.7 }, "gain": 0.3,
      "tremolo": { "rate": 0.5, "depth": 0.6 }, "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } },
    { "wave": "sine", "frequency": 60, "gain": 0.05, "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })";

std::shared_ptr<AudioClip> Make(const char* recipe, const char* name) {
    return AudioSynth::Render(json::parse(recipe), name);
}

TEST(AudioSynthTest, ExampleRecipesRenderCleanClipsOfTheirLength) {
    struct Case {
        const char* name;
        const char* recipe;
        // Seconds of the finished clip, which for the loop is less than the recipe's duration.
        float length;
        // The recipe's normalize value, which the loudest sample has to reach.
        float peak;
        bool loops;
    };
    const Case cases[] = {{"smash", kSmash, 0.7f, 0.9f, false}, {"pickup", kPickup, 0.25f, 0.8f, false},
                          {"hit", kHit, 0.3f, 0.9f, false},     {"footstep", kFootstep, 0.18f, 0.8f, false},
                          {"roar", kRoar, 1.4f, 0.9f, false},   {"ambience", kAmbience, 4.0f, 0.5f, true}};
    for (const Case& c : cases) {
        auto clip = Make(c.recipe, c.name);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_NEAR(clip->length(), c.length, 1e-3f) << c.name;
        float peak = 0;
        for (float s : clip->data()) {
            // A NaN would slip past the peak check, because std::max keeps the old peak when the
            // comparison with NaN is false.
            ASSERT_TRUE(std::isfinite(s)) << c.name;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_NEAR(peak, c.peak, 1e-4f) << c.name;
        const auto& d = clip->data();
        if (!c.loops) {
            // One-shots fade out: no click at the end.
            EXPECT_LT(Rms(d, c.length - 0.005, c.length), 0.05) << c.name;
        } else {
            // The loop's end runs into its start without a jump in level or a click.
            double tail = Rms(d, c.length - 0.05, c.length), head = Rms(d, 0, 0.05);
            // The last and first 50 ms may differ by up to half in level, since short stretches of
            // noise are never equally loud.
            EXPECT_NEAR(tail / head, 1.0, 0.5) << c.name;
            // The mean change between neighbouring samples is the yardstick for a click: the jump
            // from the last sample back to the first may be at most six times that.
            double step = 0;
            for (size_t i = 1; i < d.size(); ++i) step += std::fabs(d[i] - d[i - 1]);
            step /= static_cast<double>(d.size() - 1);
            EXPECT_LT(std::fabs(d.front() - d.back()), 6 * step) << c.name;
        }
    }
}

// The checks compare one window or clip with another instead of using absolute levels, so changing
// a recipe's normalize value does not upset them.
TEST(AudioSynthTest, ExampleSoundsHaveTheirCharacter) {
    auto pickup = Make(kPickup, "pickup"), footstep = Make(kFootstep, "footstep"), smash = Make(kSmash, "smash"),
         roar = Make(kRoar, "roar");
    // The pickup chirps upward; the footstep is a low thud.
    EXPECT_GT(ZeroCrossingRate(pickup->data(), 0.12, 0.2), ZeroCrossingRate(pickup->data(), 0.01, 0.06) * 1.3);
    // The pickup's main tone runs from 880 to 1760 Hz and the footstep's from 70 to 45 Hz. A
    // factor of 5 is far below that gap and leaves room for the crossings the footstep's noise
    // layer adds.
    EXPECT_GT(ZeroCrossingRate(pickup->data(), 0.0, 0.2), 5 * ZeroCrossingRate(footstep->data(), 0.0, 0.15));
    // A smash bursts, then dies away.
    EXPECT_GT(Rms(smash->data(), 0.0, 0.1), 3 * Rms(smash->data(), 0.55, 0.65));
    // A roar swells and holds.
    EXPECT_GT(Rms(roar->data(), 0.5, 0.8), 0.5 * Rms(roar->data(), 0.2, 0.4));
    // With attacks of at least 0.15 s the envelopes have barely opened in the first 30 ms, so the
    // held part must be at least twice as loud.
    EXPECT_GT(Rms(roar->data(), 0.5, 0.8), 2 * Rms(roar->data(), 0.0, 0.03));
}

// Samples are compared for exact equality, so the noise must come from the seed alone and the
// clip's name must not influence it. Changing the seed from 11 to 12 has to alter the result.
TEST(AudioSynthTest, SameRecipeAndSeedGiveTheSameSamples) {
    auto a = Make(kSmash, "a"), b = Make(kSmash, "b");
    EXPECT_EQ(a->data(), b->data());
    json other = json::parse(kSmash);
    other["seed"] = 12;
    EXPECT_NE(AudioSynth::Render(other)->data(), a->data());
}

// A line of notes plays each note in its step at its pitch; rests stay silent; repeats follow on.
TEST(AudioSynthTest, ANoteLinePlaysEachNoteInItsStep) {
    // Four steps of 0.2 s played twice fill the 1.6 s duration exactly. The near-instant attack
    // and release keep each note inside its own step.
    const char* line =
        R"({ "duration": 1.6, "layers": [ { "wave": "sine", "notes": "A4 - A5 E5", "step": 0.2, "gate": 1,
        "repeat": 2, "envelope": { "attack": 0.001, "decay": 0, "sustain": 1, "release": 0.001 } } ] })";
    AudioRecipe recipe = AudioRecipe::FromJson(json::parse(line));
    // Each sounding note becomes a layer of its own and a rest adds none: 3 notes x 2 passes = 6.
    // Layer 3 is therefore the first A4 of the second pass, which starts after four steps at 4 x
    // 0.2 = 0.8 s.
    ASSERT_EQ(recipe.layers.size(), 6u);
    EXPECT_FLOAT_EQ(recipe.layers[3].start, 0.8f);
    auto clip = AudioSynth::Render(recipe);
    const std::vector<float>& s = clip->data();
    struct Step {
        double from;
        double hz;  // 0: a rest
    };
    // Steps 0 to 3 cover the first pass, while 1.0 and 1.2 are the rest and the A5 of the second.
    // Each window stays 20 ms inside its step, away from the attack, the release and the
    // neighbouring notes.
    for (const Step& st :
         {Step{0.0, 440}, Step{0.2, 0}, Step{0.4, 880}, Step{0.6, 659.26}, Step{1.0, 0}, Step{1.2, 880}}) {
        if (st.hz == 0) {
            EXPECT_LT(Rms(s, st.from + 0.02, st.from + 0.18), 0.01) << "rest at " << st.from;
        } else {
            // A sine crosses zero twice per cycle, so 440 Hz should give 880 crossings a second,
            // within 3% or about 26.
            EXPECT_NEAR(ZeroCrossingRate(s, st.from + 0.02, st.from + 0.18), 2 * st.hz, 2 * st.hz * 0.03)
                << "note at " << st.from;
        }
    }
}

// The error must carry the path of the faulty field, with the layer's index counted from 0, so
// that an author can find the mistake in a long recipe.
TEST(AudioSynthTest, MalformedRecipesNameTheField) {
    struct Case {
        const char* recipe;
        const char* field;
    };
    // Each recipe holds one mistake. The misspelt duraton shows that unknown keys are rejected
    // rather than ignored, and the last case has a valid empty layer first, so the index has to be
    // 1.
    const Case cases[] = {
        {R"({ "duration": 1 })", "layers"},
        {R"({ "layers": [ { "wave": "whistle" } ] })", "layers[0].wave"},
        {R"({ "layers": [ { "frequency": [100, "high"] } ] })", "layers[0].frequency"},
        {R"({ "layers": [ { "envelope": { "sustain": 2 } } ] })", "layers[0].envelope.sustain"},
        {R"({ "duraton": 1, "layers": [ {} ] })", "duraton"},
        {R"({ "layers": [ { "filter": { "type": "comb" } } ] })", "layers[0].filter.type"},
        {R"({ "layers": [ { "notes": "C4 H4" } ] })", "layers[0].notes"},
        {R"({ "layers": [ { "notes": 60 } ] })", "layers[0].notes"},
        {R"({ "layers": [ {}, { "notes": "C4", "step": 0 } ] })", "layers[1].step"},
    };
    for (const Case& c : cases) {
        try {
            AudioRecipe::FromJson(json::parse(c.recipe));
            // Reached only if parsing did not throw; without it an accepted recipe would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.recipe;
        } catch (const AudioRecipeError& e) {
            EXPECT_EQ(e.field, c.field) << e.what();
        }
    }
}

TEST(AudioSynthTest, RecipeAssetsBecomeClipsAndFailWithTheirFileName) {
    testing_support::TempDir dir;
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the registry reads the directory.
        std::ofstream(dir.File("pickup.json"))
            << R"({ "type": "SoundRecipe", "duration": 0.25, "layers": [ { "wave": "sine" } ] })";
        std::ofstream(dir.File("broken.json")) << R"({ "type": "SoundRecipe", "layers": [ { "wave": "kazoo" } ] })";
    }
    AssetRegistry& registry = AssetRegistry::Get();
    registry.Clear();
    AudioSynth::RegisterAssetType();
    // This call must get through although broken.json is invalid: the error is expected later,
    // when that asset is looked up.
    registry.LoadDirectory(dir.Indexed());
    auto* pickup = registry.Find<SoundRecipeAsset>("pickup");
    ASSERT_NE(pickup->clip, nullptr);
    EXPECT_NEAR(pickup->clip->length(), 0.25f, 1e-3f);
    try {
        registry.FindAny("broken");
        ADD_FAILURE() << "a broken recipe loaded";
    } catch (const AssetError& e) {
        std::string message = e.what();
        // The message has to name both the file and the field inside it, since the field path
        // alone does not tell which recipe is wrong.
        EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("layers[0].wave"), std::string::npos) << message;
    }
    registry.Clear();
}
}  // namespace

// A recipe is rendered once: the next load reads the samples back from the data folder. A cache
// file that is damaged in any way, or was made for another recipe, is ignored and rewritten,
// and the clip is always the one the recipe renders.
TEST(AudioSynthTest, RenderedRecipesAreCachedAndADamagedCacheIsRebuilt) {
    testing_support::TempDir assets, data;
    Application::SetPersistentDataPath(data.path());
    // Skipping the opening brace of kPickup lets its fields follow the type field in one JSON
    // object.
    const std::string recipe = std::string(R"({ "type": "SoundRecipe", )") + (kPickup + 1);
    std::ofstream(assets.File("pickup.json")) << recipe;
    AssetRegistry& registry = AssetRegistry::Get();
    // Clearing the registry first makes each call load the asset afresh; otherwise Find could hand
    // back the clip from the previous call and the cache file would go untested.
    auto load = [&] {
        registry.Clear();
        AudioSynth::RegisterAssetType();
        registry.LoadDirectory(assets.Indexed());
        return registry.Find<SoundRecipeAsset>("pickup")->clip;
    };
    const std::vector<float> expected = Make(kPickup, "pickup")->data();
    ASSERT_EQ(load()->data(), expected);
    const std::string path = SoundCache::PathOf("pickup");
    // The key is taken from the parsed and dumped JSON, so the spacing in the recipe file has no
    // effect on it.
    const std::uint64_t key = SoundCache::KeyOf(nlohmann::json::parse(recipe).dump());
    ASSERT_NE(SoundCache::Read("pickup", key), nullptr) << "no cache file at " << path;
    auto fileBytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // These bytes are the reference for the rest of the test: every rebuilt file must match them
    // exactly, so writing the cache has to be deterministic.
    const std::string good = fileBytes();

    // The second load reads the file and leaves it as it was.
    EXPECT_EQ(load()->data(), expected);
    EXPECT_EQ(fileBytes(), good);

    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string flipped = good;
    // Flipping one bit leaves the size and the header intact, so only a check of the contents can
    // notice it.
    flipped[flipped.size() / 2] ^= 0x40;
    std::string otherKey = good;
    // The samples stay correct here and only the lowest bit of the key differs, which must be
    // enough to reject the file.
    otherKey[8] ^= 1;  // the key field
    const Damage damages[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 10)},
        {"only a header", good.substr(0, 32)},
        {"a flipped sample", flipped},
        {"another recipe's key", otherKey},
        {"too long", good + "xx"},
        {"not a cache file", "RIFF....WAVEfmt garbage garbage garbage garbage"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // The stream is a temporary, so the damaged file is fully written and closed before load()
        // opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << d.bytes;
        EXPECT_EQ(load()->data(), expected);
        EXPECT_EQ(fileBytes(), good);  // rebuilt
    }
    // A missing file is written again.
    std::filesystem::remove(path);
    EXPECT_EQ(load()->data(), expected);
    EXPECT_EQ(fileBytes(), good);
    // A warm load reads only what the file says it holds; the samples are read when first used,
    // so a file damaged or gone by then is rendered and written again at that moment.
    for (const std::string& later : {std::string("gone"), flipped}) {
        SCOPED_TRACE(later);
        auto clip = load();
        // Size and length are asked for while the file is still intact; the damage comes after
        // this and before the first use of the samples.
        EXPECT_EQ(clip->samples(), expected.size());
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(expected.size()) / AudioClip::kDefaultFrequency);
        if (later == "gone")
            std::filesystem::remove(path);
        else
            std::ofstream(path, std::ios::binary | std::ios::trunc) << later;
        // The first call to data() has to notice the damage, render the recipe again and restore
        // the file, all without another load.
        EXPECT_EQ(clip->data(), expected);
        EXPECT_EQ(fileBytes(), good);
    }
    // The registry and the data path outlive the test, so neither may keep pointing at its
    // temporary folders.
    registry.Clear();
    Application::SetPersistentDataPath("");
}
