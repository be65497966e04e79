/*
 * Follows an ad's answer from the channel back to the callback that opened the ad. Each test opens
 * a position through ADManager, then either lets the desktop bridge end the show or posts a
 * '#'-separated text through ChannelSdk::PostAdResult, and steps frames, because answers are
 * delivered on a later frame. The session of the current show ties an answer to that show, so an
 * answer with another session is dropped. The last tests cover opens that wait for readiness,
 * which stay registered until CloseAd, and the cleanup on an engine reset.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/loop/Time.h"
#include "platform/sdk/ADManager.h"
#include "SdkFixture.h"

using namespace engine;
using sdk_test::Answers;

namespace {
class ADManager_ : public sdk_test::SdkFixture {
protected:
    // Bound while the fixture object is constructed, before SetUp installs the bridge, so it
    // relies on the manager staying the same object through that setup.
    ADManager& ads = *ADManager::Instance();
    // Recorders capture the address of this object, so it must stay put while a callback is
    // waiting. As a member it lives until after TearDown.
    Answers answers;
};
}  // namespace

TEST_F(ADManager_, AnAnswerComesOnALaterFrameOnceAndIsThenDropped) {
    bridge->SetVideoEnding(VideoEnding::Instant);
    ads.OpenAd("level_fail_mfzs", answers.Recorder());
    EXPECT_TRUE(answers.got.empty()) << "never inside the call that opened it";
    Step();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], std::make_pair(std::string("level_fail_mfzs"), true));
    EXPECT_FALSE(ads.HasCallback("level_fail_mfzs"));
    // The text has all six fields, so its shape is no reason to refuse it. The callback was
    // already dropped with the first answer.
    ChannelSdk::PostAdResult("level_fail_mfzs#true#1#s#a#video");
    Step();
    EXPECT_EQ(answers.got.size(), 1u) << "a second report finds no callback";
}

TEST_F(ADManager_, APositionThatIsNotReadyOpensNothingAndKeepsNoCallback) {
    bridge->SetReadyNone();
    ads.OpenAd("level_win_mfzs", answers.Recorder());
    EXPECT_FALSE(ads.HasCallback("level_win_mfzs"));
    EXPECT_EQ(bridge->fullScreenAd(), nullptr);
    // A report that arrives anyway pays nobody.
    ChannelSdk::PostAdResult("level_win_mfzs#true#1#s#a#video");
    Step();
    EXPECT_TRUE(answers.got.empty());
}

TEST_F(ADManager_, EachNameKeepsOnlyItsLatestCallback) {
    Answers first, second;
    bridge->SetVideoEnding(VideoEnding::Instant);
    ads.OpenAd("dj_mfzs", first.Recorder());
    ads.OpenAd("dj_mfzs", second.Recorder());
    // Three frames leave time for more than one instant video to end, so an empty first list means
    // the callback was replaced and not merely late.
    Step(3);
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got.size(), 1u);

    // An open without a callback clears what an earlier open left behind.
    ads.OpenAd("fast_mfzs", first.Recorder());
    ads.OpenAd("fast_mfzs");
    Step(3);
    EXPECT_TRUE(first.got.empty());
}

TEST_F(ADManager_, CloseAdForgetsTheCallback) {
    ads.OpenAd("level_up_mfzs", answers.Recorder());
    ads.CloseAd("level_up_mfzs");
    EXPECT_EQ(bridge->fullScreenAd(), nullptr);
    ChannelSdk::PostAdResult("level_up_mfzs#true#1#s#a#video");
    Step();
    EXPECT_TRUE(answers.got.empty());
}

TEST_F(ADManager_, OnlyTheAnswerOfTheAwaitedSessionPays) {
    // A watched video runs for seconds, so in the few frames stepped here only the posted texts
    // can produce an answer.
    bridge->SetVideoEnding(VideoEnding::Watch);
    ads.OpenAd("level_win_mfzs", answers.Recorder());
    const std::string session = ads.AwaitedSession("level_win_mfzs");
    ASSERT_FALSE(session.empty());
    // The texts with the wrong number of fields carry the right position and session, so only the
    // field count can turn them away. The last one is all separators: 100000 of them make 100001
    // empty fields.
    const std::string hostile[] = {
        "level_win_mfzs#true#1#" + session + "#a",              // malformed: five fields
        "level_win_mfzs#true#1#" + session + "#a#video#extra",  // malformed: seven fields
        "",                                                     // empty
        "level_win_mfzs#true#1#desk-999#a#video",               // stale: another session
        "level_win_mfzs#true#1##a#video",                       // no session
        "level_fail_mfzs#true#1#" + session + "#a#video",       // foreign: nobody waits for it
        std::string(100000, '#'),                               // huge
    };
    for (const std::string& text : hostile) ChannelSdk::PostAdResult(text);
    Step();
    EXPECT_TRUE(answers.got.empty()) << "no hostile answer pays";
    EXPECT_EQ(ads.AwaitedSession("level_win_mfzs"), session) << "and none cancels the wait";
    ChannelSdk::PostAdResult("level_win_mfzs#true#1#" + session + "#a#video");
    // Both copies are posted before the next frame, so the first must use up the callback or the
    // second would pay as well.
    ChannelSdk::PostAdResult("level_win_mfzs#true#1#" + session + "#a#video");  // repeated
    Step();
    ASSERT_EQ(answers.got.size(), 1u) << "the awaited answer pays once";
    EXPECT_TRUE(answers.got[0].second);
}

TEST_F(ADManager_, TheLateAnswerOfAClosedVideoNeverPaysTheNextOne) {
    bridge->SetVideoEnding(VideoEnding::Watch);
    Answers closed, next;
    ads.OpenAd("level_win_mfzs", closed.Recorder());
    // Copied before the close, because the rest of the test needs the session of a show that is
    // gone by then.
    const std::string old = ads.AwaitedSession("level_win_mfzs");
    ads.CloseAd("level_win_mfzs");
    ads.OpenAd("level_win_mfzs", next.Recorder());
    EXPECT_NE(ads.AwaitedSession("level_win_mfzs"), old) << "a new show is a new session";
    ChannelSdk::PostAdResult("level_win_mfzs#true#1#" + old + "#a#video");
    Step();
    EXPECT_TRUE(closed.got.empty());
    EXPECT_TRUE(next.got.empty()) << "the next video has not played yet";
}

TEST_F(ADManager_, ACallbackMayOpenTheSamePositionAgain) {
    bridge->SetVideoEnding(VideoEnding::Instant);
    int calls = 0;
    // The first call registers a new callback under the name being answered. If the manager
    // removed the entry after calling it, the new one would be lost and the count would stop at 1.
    AdResultCallback again = [&](bool, const ADResultParam&) {
        if (++calls == 1) ads.OpenAd("dj_mfzs", [&](bool, const ADResultParam&) { ++calls; });
    };
    ads.OpenAd("dj_mfzs", again);
    Step(4);
    EXPECT_EQ(calls, 2);
}

TEST_F(ADManager_, OpenWhenReadyChecksEverySecondUntilReady) {
    bridge->SetReadyList({});
    AdArea area{10, 20, 300, 200};
    ads.OpenYsAdWhenReady(area, "mini_video");
    EXPECT_TRUE(ads.IsWaitingWhenReady("mini_video"));
    Run(0.5);
    bridge->SetReady("mini_video", true);
    // The position becomes ready at 0.5 s, but at 0.9 s nothing has looked again. The check falls
    // due at 1 s, so the ad is there at 1.1 s.
    Run(0.4);
    EXPECT_EQ(bridge->FindAreaAd("mini_video"), nullptr) << "not checked again before a second has passed";
    Run(0.2);
    const auto* shown = bridge->FindAreaAd("mini_video");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->area, area);
    EXPECT_FALSE(ads.IsWaitingWhenReady("mini_video"));
    EXPECT_TRUE(ads.IsRegisteredWhenReady("mini_video")) << "registered until CloseAd";
}

TEST_F(ADManager_, ARepeatedOpenWhenReadyIsRefusedUntilClosed) {
    ads.OpenYsAdWhenReady({0, 0, 10, 10}, "mini_video");
    // Clears the log so that the warning found below can only come from the second open.
    Debug::ClearHistory();
    ads.OpenYsAdWhenReady({5, 5, 10, 10}, "mini_video");
    EXPECT_TRUE(Debug::HistoryContains("Don't open same adName repeated!", LogType::Warning));
    // The ad is up without a frame in between, because a ready position opens inside the call. The
    // refused open leaves the first area unchanged.
    EXPECT_EQ(bridge->FindAreaAd("mini_video")->area, (AdArea{0, 0, 10, 10}));
    ads.CloseAd("mini_video");
    EXPECT_EQ(bridge->FindAreaAd("mini_video"), nullptr);
    ads.OpenYsAdWhenReady({5, 5, 10, 10}, "mini_video");
    EXPECT_EQ(bridge->FindAreaAd("mini_video")->area, (AdArea{5, 5, 10, 10}));
}

TEST_F(ADManager_, CloseAdCancelsAPendingOpenWhenReady) {
    bridge->SetReadyNone();
    ads.OpenYsAdWhenReady({0, 0, 10, 10}, "mini_video");
    ads.CloseAd("mini_video");
    bridge->SetReadyAll();
    // Three seconds cover several of the one-second checks, so a wait that survived the close
    // would have opened the ad.
    Run(3.0);
    EXPECT_EQ(bridge->FindAreaAd("mini_video"), nullptr);
    EXPECT_FALSE(ads.IsRegisteredWhenReady("mini_video"));
}

TEST_F(ADManager_, AnEngineResetDropsWaitingCallbacks) {
    ads.OpenAd("level_win_mfzs", answers.Recorder());
    Engine::Get().ResetAll();
    EXPECT_FALSE(ads.HasCallback("level_win_mfzs"));
    EXPECT_EQ(bridge->fullScreenAd(), nullptr);
}
