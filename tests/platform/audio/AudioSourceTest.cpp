/*
 * Plays generated tones through AudioSource on the silent backend and checks how long they last,
 * where they stand and how loud they are, with no output device needed. A test makes a source,
 * starts it and lets frames pass with Run or Step. It then reads the source itself or the voice
 * that the source holds in the backend. Changed volume and distance settings are read back after a
 * further step, which carries them to the voice.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using audio_test::Tone;

namespace {
class AudioSourceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SetUp starts the backend before any source exists, and a result other than Silent fails
        // the test here.
        ASSERT_EQ(Audio::Initialize(AudioBackendKind::Silent), AudioBackendKind::Silent);
    }
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        auto* g = GameObject::Create("Sound");
        auto* s = g->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = std::move(clip);
        return s;
    }
    // Reads what has reached the backend, not the source's own fields. Without a live voice the
    // check fails and default parameters come back.
    VoiceParams ParamsOf(const AudioSource* s) {
        VoiceParams p;
        EXPECT_TRUE(Audio::backend().GetParams(s->voice(), p));
        return p;
    }
};

TEST_F(AudioSourceTest, PlaybackLastsTheClipLengthOverPitchUnlessLooping) {
    struct Case {
        float pitch;
        bool loop;
    };
    const Case cases[] = {{0.5f, false}, {1.f, false}, {2.f, false}, {0.8f, true}, {1.4f, true}};
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(Tone(440, 0.6f));
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->Play();
        // Pitch changes the duration: at 0.5 the 0.6 s clip is heard for 1.2 s, at 2 for 0.3 s.
        // The checks sit 0.05 s before and after that end.
        const double heard = 0.6 / c.pitch;
        Run(heard - 0.05);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        // time() counts seconds of the clip and not of listening, hence the factor: at pitch 2,
        // 0.25 s of listening is 0.5 s of clip.
        EXPECT_NEAR(s->time(), (heard - 0.05) * c.pitch, 0.02);
        Run(0.1);
        EXPECT_EQ(s->isPlaying(), c.loop) << "pitch " << c.pitch;
        if (c.loop) {
            Run(heard * 2);
            EXPECT_TRUE(s->isPlaying());
            EXPECT_LT(s->time(), 0.6f);
        }
        // Ends the looping cases, which would otherwise play on during the next case.
        s->Stop();
    }
}

TEST_F(AudioSourceTest, ChangingThePitchChangesTheSoundThatPlays) {
    AudioSource* s = MakeSource(Tone(440, 1.f));
    s->Play();
    Run(0.25);
    s->pitch = 3.f;  // the remaining 0.75 s of the clip now take 0.25 s
    Run(0.05);
    // At pitch 3, 0.05 s of listening moves the clip on by 0.15 s. The checks below fall 0.2 s and
    // 0.3 s after the change, on either side of the end at 0.25 s.
    EXPECT_NEAR(s->time(), 0.25f + 0.15f, 0.02f);
    Run(0.15);
    EXPECT_TRUE(s->isPlaying());
    Run(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopAndDisableEndTheSound) {
    AudioSource* s = MakeSource(Tone(440, 1.f));
    s->Play();
    Run(0.5);
    s->Play();  // from the start again
    Run(0.1);
    EXPECT_NEAR(s->time(), 0.1f, 0.02f);
    // The restart must not leave the first sound running beside the second.
    EXPECT_EQ(Audio::backend().VoiceCount(), 1u);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);

    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::backend().VoiceCount(), 0u);

    // Play on switched-off source is refused with a warning.
    Debug::ClearHistory();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Debug::HistoryContains("cannot play while it is disabled", LogType::Warning));

    // playOnAwake starts the clip when the object becomes active.
    s->playOnAwake = true;
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Object::Destroy(s->gameObject());
    // Destroy does its work by the end of a frame, so the voice is counted after a step.
    Step(1);
    EXPECT_EQ(Audio::backend().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsThePlace) {
    AudioSource* s = MakeSource(Tone(440, 1.f));
    s->Play();
    Run(0.3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // As long as the whole clip, so a sound that was still moving would have reached its end.
    Run(1.0);
    EXPECT_NEAR(s->time(), 0.3f, 0.02f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // 0.3 s and 0.6 s make 0.9 s of the 1 s clip; the 0.2 s after that pass its end.
    Run(0.6);
    EXPECT_TRUE(s->isPlaying());
    Run(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MixerVolumeMuteAndDistanceSetTheGain) {
    AudioSource* s = MakeSource(Tone(440, 5.f));
    s->volume = 0.5f;
    s->Play();
    Step(1);
    EXPECT_FLOAT_EQ(ParamsOf(s).gain, 0.5f);
    AudioSettings::volume = 0.4f;
    Step(1);
    // The source's volume and the global one multiply: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(ParamsOf(s).gain, 0.2f);
    AudioSettings::mute = true;
    Step(1);
    EXPECT_EQ(ParamsOf(s).gain, 0.f);
    EXPECT_TRUE(s->isPlaying());  // muted sounds keep their place
    // Undoes the global volume and mute, so the distance checks start again from a gain of 0.5.
    AudioSettings::Reset();

    GameObject::Create("Camera")->AddComponent<AudioListener>();
    s->transform()->SetPosition({0, 0, 10});
    s->minDistance = 2.f;
    Step(1);
    EXPECT_FLOAT_EQ(ParamsOf(s).gain, 0.5f);  // 2D by default
    s->spatialBlend = 1.f;
    Step(1);
    // Fully 3D, the gain falls with minDistance over distance: 0.5 * 2 / 10 = 0.1.
    EXPECT_FLOAT_EQ(ParamsOf(s).gain, 0.5f * 2.f / 10.f);
}

TEST_F(AudioSourceTest, SoundIgnoresTheGameTimeScale) {
    AudioSource* s = MakeSource(Tone(440, 0.5f));
    s->Play();
    Time::SetTimeScale(0.f);
    Run(0.6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, CopiedSourceDoesNotTakeOverTheSound) {
    AudioSource* s = MakeSource(Tone(440, 2.f));
    s->Play();
    GameObject* copy = Instantiate(s->gameObject());
    auto* cs = copy->GetComponent<AudioSource>();
    EXPECT_FALSE(cs->isPlaying());
    EXPECT_NE(cs->voice(), s->voice());
    // The copy has no claim on the source's voice, so destroying it must leave that sound playing.
    Object::Destroy(copy);
    Step(1);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, BackendChoiceFallsBackToSilentWithOneLogLine) {
    Debug::ClearHistory();
    // Initialize returns the backend actually in use, which may differ from the one asked for.
    EXPECT_EQ(Audio::Initialize(AudioBackendKind::Device, "no such output device"), AudioBackendKind::Silent);
    int lines = 0;
    for (const auto& [type, text] : Debug::History())
        if (text.find("Audio") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Debug::HistoryContains("running silent", LogType::Warning));
    // Sounds still play (silently) after the fallback.
    AudioSource* s = MakeSource(Tone(440, 1.f));
    s->Play();
    Step(1);
    EXPECT_TRUE(s->isPlaying());

    setenv("MEGASTOMP_HEADLESS", "1", 1);
    EXPECT_EQ(Audio::Initialize(AudioBackendKind::Auto), AudioBackendKind::Silent);
    EXPECT_FALSE(s->isPlaying());  // switching backends stops what played
}
}  // namespace

TEST_F(AudioSourceTest, SoundsHoldWhileTheGameIsPausedAndGoOnAfter) {
    AudioSource* playing = MakeSource(Tone(440, 1.f));
    AudioSource* ownPause = MakeSource(Tone(660, 1.f));
    playing->Play();
    ownPause->Play();
    Run(0.25);
    // Paused by its owner before the game pause begins, so that the end of the game pause can be
    // shown not to wake it.
    ownPause->Pause();
    {
        // The game stays paused while this object lives; the end of the block releases it.
        PauseHold hold = GamePause::Hold(PauseReason::Ad);
        Run(2.0);  // longer than the clip: a sound that kept playing would have ended
        EXPECT_FALSE(playing->isPlaying());
        EXPECT_NEAR(playing->time(), 0.25f, 0.03f) << "the sound holds where it was";
    }
    Run(0.25);
    EXPECT_TRUE(playing->isPlaying()) << "the sound goes on when the game resumes";
    // 0.25 s before the pause and 0.25 s after it; the 2 s in between do not count.
    EXPECT_NEAR(playing->time(), 0.5f, 0.03f);
    EXPECT_TRUE(ownPause->paused()) << "a sound its owner paused stays paused";
    ownPause->UnPause();
    Run(0.1);
    EXPECT_TRUE(ownPause->isPlaying());
    Run(1.0);
    EXPECT_FALSE(playing->isPlaying()) << "and ends at its length";
}
