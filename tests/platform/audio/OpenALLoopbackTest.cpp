/*
 * Plays generated tones through an audio source and measures what the loopback device rendered, so
 * pitch, looping, muting and panning are judged by the sound itself. Each test sets up the source,
 * advances the frames and then takes the samples rendered since the last take. Times in the
 * measurements count from that take, so leftover samples must be drained before a new measurement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALBackend.h"
#include "support/EngineFixture.h"

using namespace engine;
using audio_test::Rms;
using audio_test::Tone;
using audio_test::ZeroCrossingRate;

namespace {
// Renders what the game plays through OpenAL Soft's loopback device, in step with the frames.
class OpenALLoopbackTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Initialize returns the backend it really started, which may differ from the one asked
        // for. The cast below is valid only for the loopback kind, so other results skip the test
        // first.
        if (Audio::Initialize(AudioBackendKind::Loopback) != AudioBackendKind::Loopback)
            GTEST_SKIP() << "OpenAL Soft loopback device not available";
        output = static_cast<OpenALBackend*>(&Audio::backend());
        ASSERT_EQ(output->sampleRate(), 44100);
        auto* g = GameObject::Create("Gem SFX");
        source = g->AddComponent<AudioSource>();
        source->playOnAwake = false;
        output->TakeRenderedSamples();
    }
    // Runs even when SetUp skipped the test, so it must not rely on output or source being set.
    void TearDown() override {
        Audio::Shutdown();
        EngineFixture::TearDown();
    }
    OpenALBackend* output = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(OpenALLoopbackTest, GemPickupsInQuickSuccessionSoundHigherAndHigher) {
    // The pickup routine: stop, play, then raise the pitch of the sound just started.
    source->clip = Tone(660, 0.3f);
    // The pitch goes up by 0.3 after each Play, so the three sounds are heard at 0.8, 1.1 and 1.4,
    // and 0.5 itself is not measured.
    source->pitch = 0.5f;
    for (int pickup = 0; pickup < 3; ++pickup) {
        source->Stop();
        source->loop = false;
        source->Play();
        source->pitch += 0.3f;
        Step(6);  // 0.1 s apart
    }
    std::vector<float> heard = output->TakeRenderedSamples();
    // Three rounds of 6 frames make 0.3 s, or 13230 samples at 44.1 kHz; the limit leaves a little
    // slack.
    ASSERT_GE(heard.size(), 13000u);
    double rates[3];
    // Each window leaves out the first 10 ms and last 5 ms of its 0.1 s, where one sound gives way
    // to the next.
    for (int i = 0; i < 3; ++i) rates[i] = ZeroCrossingRate(heard, 0.1 * i + 0.01, 0.1 * i + 0.095);
    // A 660 Hz tone crosses zero 1320 times a second at pitch 1.
    EXPECT_NEAR(rates[0], 1320 * 0.8, 1320 * 0.8 * 0.05);
    EXPECT_NEAR(rates[1] / rates[0], 1.1 / 0.8, 0.05);
    EXPECT_NEAR(rates[2] / rates[0], 1.4 / 0.8, 0.05);
}

TEST_F(OpenALLoopbackTest, PitchChangeAppliesToTheSoundAlreadyPlaying) {
    source->clip = Tone(500, 2.f);
    source->Play();
    Step(12);
    float before = source->time();
    source->pitch = 1.5f;
    Step(12);
    std::vector<float> heard = output->TakeRenderedSamples();
    double slow = ZeroCrossingRate(heard, 0.02, 0.19), fast = ZeroCrossingRate(heard, 0.22, 0.39);
    EXPECT_NEAR(fast / slow, 1.5, 0.05);
    // The same sound went on: its place moved on by 0.2 s x 1.5.
    EXPECT_NEAR(source->time(), before + 0.3f, 0.03f);
}

TEST_F(OpenALLoopbackTest, LoopingFootstepKeepsSoundingWhileAOneShotStops) {
    auto footstep = Tone(90, 0.2f, 0.5f, "footstep");
    source->clip = footstep;
    source->loop = true;
    source->Play();
    Run(1.0);
    std::vector<float> looped = output->TakeRenderedSamples();
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts 0.2 s, so sound after 0.4 s can only come from repeats.
    EXPECT_GT(Rms(looped, 0.4, 1.0), 0.1);

    source->loop = false;
    source->Play();
    Run(1.0);
    std::vector<float> once = output->TakeRenderedSamples();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_GT(Rms(once, 0.0, 0.18), 0.1);
    EXPECT_LT(Rms(once, 0.25, 1.0), 1e-6);
}

TEST_F(OpenALLoopbackTest, PlaybackEndsAfterLengthOverPitchAndMuteSilences) {
    source->clip = Tone(440, 0.5f);
    // At pitch 2 the 0.5 s clip lasts 0.25 s: still playing after 0.2 s, finished after 0.3 s.
    source->pitch = 2.f;
    source->Play();
    Run(0.2);
    EXPECT_TRUE(source->isPlaying());
    Run(0.1);
    EXPECT_FALSE(source->isPlaying());

    output->TakeRenderedSamples();
    source->pitch = 1.f;
    source->loop = true;
    source->Play();
    // Muting must silence the output without stopping the source. The setting is static, so it has
    // to be switched back for the tests that follow.
    AudioSettings::mute = true;
    Run(0.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(Rms(output->TakeRenderedSamples(), 0.0, 0.3), 1e-6);
    AudioSettings::mute = false;
    Run(0.3);
    EXPECT_GT(Rms(output->TakeRenderedSamples(), 0.05, 0.3), 0.1);
}
}  // namespace

// A sound on one side of the screen plays on that side; one in the middle in both ears alike.
TEST_F(OpenALLoopbackTest, PanPlacesTheSoundLeftOrRight) {
    struct Case {
        float pan;
        // Bounds on the left level divided by the right; hard left needs at least 4 and hard right
        // at most a quarter.
        double minLeftOverRight, maxLeftOverRight;
    };
    for (const Case& c : {Case{-1.f, 4.0, 1e9}, Case{0.f, 0.9, 1.1}, Case{1.f, 0.0, 0.25}}) {
        source->clip = Tone(440, 0.5f);
        source->panStereo = c.pan;
        source->Play();
        Step(15);
        source->Stop();
        std::vector<float> stereo = output->TakeRenderedStereo();
        ASSERT_GE(stereo.size(), 2u * 10000u);
        double left = 0, right = 0;
        // Samples are interleaved, left then right, so each step of 2 covers one moment in time.
        for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
            left += double(stereo[i]) * stereo[i];
            right += double(stereo[i + 1]) * stereo[i + 1];
        }
        // Rules out silence, which would otherwise count as hard left through the fallback ratio
        // below.
        ASSERT_GT(left + right, 0.0) << "pan " << c.pan;
        // A fully silent right channel gives 1e9 instead of a division by zero, which still lies
        // within the upper bound for hard left.
        const double ratio = right > 0 ? std::sqrt(left / right) : 1e9;
        EXPECT_GE(ratio, c.minLeftOverRight) << "pan " << c.pan;
        EXPECT_LE(ratio, c.maxLeftOverRight) << "pan " << c.pan;
    }
}
