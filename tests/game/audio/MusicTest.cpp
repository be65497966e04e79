// The music: the title theme until the run starts, the run theme through it, the title theme
// again on the end screens, one fading into the other; silent while sound is off; ducked (still
// playing) under a full-screen ad while the game's effects hold; held under any other pause.
#include <gtest/gtest.h>

#include <memory>

#include "game/audio/MusicPlayer.h"
#include "game/audio/SFXManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/loop/GamePause.h"
#include "platform/sdk/ADManager.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using game::MusicPlayer;

namespace {

// The clip is 176,400 equal samples, four seconds when read as mono at 44.1 kHz. It has to outlast
// the longest stretch a test follows, about three seconds, or the position checks would meet the
// loop point.
std::shared_ptr<AudioClip> Theme(const char* name) {
    return AudioClip::Create(name, std::vector<float>(44100 * 4, 0.1f));
}

class Music : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ChannelConfig config = ChannelConfig::Defaults();
        bridge = std::make_shared<DesktopChannelBridge>(config, dir.path());
        // The ad settings must outlast the tests: the video runs 30 seconds and no test waits that
        // long, so an ad ends only when the test presses close. That press is accepted once the
        // close button's one second has passed.
        bridge->SetReadyAll();
        bridge->SetVideoEnding(VideoEnding::Watch);
        bridge->SetVideoSeconds(30);
        bridge->SetPlaqueSeconds(30);
        bridge->SetCloseButtonAfter(1);
        ChannelSdk::Install(bridge);
        started = std::make_unique<game::ScriptableEvent<>>();
        started->name = "MusicTestLevelStarted";
        over = std::make_unique<game::BoolScriptableEvent>();
        over->name = "MusicTestLevelOver";
        auto* g = GameObject::Create("Music");
        // The object stays inactive while it is put together, so the components wake only when
        // their clips, events and source are all assigned.
        g->SetActive(false);
        sfx = g->AddComponent<game::SFXManager>();
        music = g->AddComponent<MusicPlayer>();
        music->titleTheme = title;
        music->runTheme = run;
        music->levelStarted = started.get();
        music->levelOver = over.get();
        source = g->AddComponent<AudioSource>();
        // Only the music player may start this source. With play on awake left on, the tests could
        // not tell who started it.
        source->playOnAwake = false;
        music->source = source;
        g->SetActive(true);
    }
    void TearDown() override {
        // The engine goes down first, while the bridge is still installed, so objects being
        // destroyed can still reach it.
        EngineFixture::TearDown();
        ChannelSdk::Install(nullptr);
    }
    testing_support::TempDir dir;
    std::shared_ptr<DesktopChannelBridge> bridge;
    std::shared_ptr<AudioClip> title = Theme("title"), run = Theme("run");
    // The player holds these events as raw pointers. The fixture owns them, and its members are
    // destroyed after TearDown has ended the engine.
    std::unique_ptr<game::ScriptableEvent<>> started;
    std::unique_ptr<game::BoolScriptableEvent> over;
    game::SFXManager* sfx = nullptr;
    MusicPlayer* music = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(Music, TheTitleThemeGivesWayToTheRunThemeAndComesBackOnTheEndScreens) {
    Run(1.0);
    EXPECT_EQ(source->clip, title);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->volume, music->volume, 1e-4f) << "faded in";
    // The change is sampled at 0.4, 1.0 and 2.0 seconds after the event: old clip below 60%
    // volume, new clip still rising, new clip at full volume. Swapping the clip at once, or
    // leaving out either fade, fails one of the samples.
    started->Invoke();
    Run(0.4);
    EXPECT_EQ(source->clip, title) << "the title theme fades out first";
    EXPECT_LT(source->volume, music->volume * 0.6f);
    Run(0.6);
    EXPECT_EQ(source->clip, run);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_LT(source->volume, music->volume) << "and the run theme fades in";
    Run(1.0);
    EXPECT_NEAR(source->volume, music->volume, 1e-4f);
    over->Invoke(true);
    Run(2.0);
    EXPECT_EQ(source->clip, title);
}

TEST_F(Music, FollowsTheSoundSwitch) {
    Run(1.0);
    sfx->soundOn = false;
    Step(1);
    EXPECT_FALSE(source->isPlaying());
    Run(1.0);
    EXPECT_FALSE(source->isPlaying()) << "stays silent";
    sfx->soundOn = true;
    Run(0.1);
    EXPECT_TRUE(source->isPlaying());
    // A full second had played before the switch went off, so a position below 0.2 shows a restart
    // and rules out a resume.
    EXPECT_LT(source->time(), 0.2f) << "from the start again";
    EXPECT_LT(source->volume, music->volume * 0.5f) << "fading in";
}

TEST_F(Music, PlaysOnDuckedUnderAFullScreenAdWhileTheEffectsHoldAndSwellsBackAfterIt) {
    // The looping effect is the control: it meets the same ad as the music but must stop, which
    // shows that the music is exempt and the pause is real.
    auto* effectObject = GameObject::Create("Effect");
    auto* effect = effectObject->AddComponent<AudioSource>();
    effect->playOnAwake = false;
    effect->clip = Theme("effect");
    effect->loop = true;
    Run(1.0);
    effect->Play();
    // Volume and positions are read after the first second, when the fade-in is over, so later
    // differences come from the ad alone.
    const float full = source->volume;
    const float musicAt = source->time(), effectAt = effect->time();
    ADManager::Instance()->OpenAd("some_video", [](bool, const ADResultParam&) {});
    Run(0.5);
    EXPECT_TRUE(music->ducked());
    EXPECT_NEAR(source->volume, full * music->duckedLevel, 1e-4f);
    Run(1.5);
    EXPECT_TRUE(source->isPlaying()) << "the music plays on under the ad";
    // The ad has been open for 0.5 + 1.5 seconds, and the position has moved on by the same two
    // seconds.
    EXPECT_NEAR(source->time(), musicAt + 2.0f, 0.05f);
    EXPECT_NEAR(source->volume, full * music->duckedLevel, 1e-4f) << "ducked, not silenced";
    EXPECT_FALSE(effect->isPlaying()) << "the game's pause holds the sound effects";
    EXPECT_NEAR(effect->time(), effectAt, 0.03f);
    ASSERT_TRUE(bridge->PressClose());
    Run(0.1);
    EXPECT_FALSE(music->ducked());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(effect->isPlaying()) << "the effects go on when the ad closes";
    EXPECT_LT(source->volume, full) << "still coming back up";
    Run(0.5);
    EXPECT_NEAR(source->volume, full, 1e-4f);
}

TEST_F(Music, HoldsWhereItIsUnderAnyOtherPause) {
    Run(1.0);
    const float full = source->volume;
    const float heldAt = source->time();
    {
        // Each hold lasts as long as its object, so the closing brace ends both pauses.
        PauseHold console = GamePause::Hold(PauseReason::Console);
        PauseHold ad = GamePause::Hold(PauseReason::Ad);  // an ad under the console changes nothing
        Run(2.0);
        EXPECT_FALSE(source->isPlaying());
        // The tolerance is a millisecond over a two-second hold, so even one frame of playback
        // would fail it.
        EXPECT_NEAR(source->time(), heldAt, 1e-3f);
    }
    Run(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), heldAt + 0.1f, 0.05f) << "goes on where it stopped";
    Run(0.5);
    EXPECT_NEAR(source->volume, full, 1e-4f);
}

// A banner goes through the same OpenAd call as the video but must not count as a full-screen ad.
TEST_F(Music, ABannerDoesNotDuckIt) {
    Run(1.0);
    ADManager::Instance()->OpenAd("banner");
    Run(0.5);
    EXPECT_FALSE(music->ducked());
    EXPECT_NEAR(source->volume, music->volume, 1e-4f);
}

}  // namespace
