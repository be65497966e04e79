/*
 * Runs the simulated desktop channel against the clock: how videos, plaques, banners, area ads and
 * the exit dialog open, end, queue and pause the game. Settings reach the bridge through its
 * setters, a JSON file or command line options, and ads are opened through ADManager. The bridge
 * then ends full-screen ads as frames pass and the answers return to the recorders. Statistics
 * take another path, from TjManager to a file with one JSON object per line, which the tests read
 * back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Assets.h"
#include "platform/loop/Application.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/Time.h"
#include "platform/sdk/ADManager.h"
#include "platform/sdk/ChannelOptions.h"
#include "platform/sdk/PayManager.h"
#include "platform/sdk/TjManager.h"
#include "SdkFixture.h"
#include "support/ExpectLogged.h"

using namespace engine;
using sdk_test::Answers;

namespace {
class Desktop_ : public sdk_test::SdkFixture {
protected:
    ADManager& ads = *ADManager::Instance();
    Answers answers;
    // Reads the file afresh on each call, at the path of whichever bridge is current. A line that
    // is not valid JSON makes parse throw, which fails the test.
    std::vector<nlohmann::json> StatsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(bridge->statsPath());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};
}  // namespace

TEST_F(Desktop_, AWatchedVideoEndsByItselfWithASuccess) {
    bridge->SetVideoSeconds(15);
    ads.OpenAd("level_win_mfzs", answers.Recorder());
    ASSERT_NE(bridge->fullScreenAd(), nullptr);
    EXPECT_FALSE(bridge->closeButtonVisible());
    Run(3.05);
    EXPECT_TRUE(bridge->closeButtonVisible()) << "the close button appears after a few seconds";
    EXPECT_NEAR(bridge->fullScreenRemaining(), 15 - 3.05, 0.02);
    // 3.05 + 11.8 = 14.85 s, just short of the 15 s length. The next 0.3 s cross it.
    Run(11.8);
    EXPECT_TRUE(answers.got.empty());
    Run(0.3);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].second);
    EXPECT_EQ(bridge->fullScreenAd(), nullptr);
}

TEST_F(Desktop_, ClosingAVideoEarlyIsAFailure) {
    ads.OpenAd("level_fail_mfzs", answers.Recorder());
    // PressClose reports whether the button was there to press. A refused press leaves the video
    // running, so the later one still has something to close.
    EXPECT_FALSE(bridge->PressClose()) << "no close button yet";
    Run(5);
    EXPECT_TRUE(bridge->PressClose());
    // The press only ends the video. The answer reaches the callback on the next frame.
    Step();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_FALSE(answers.got[0].second);
}

TEST_F(Desktop_, TheScriptedPlayerEndsVideosAsConfigured) {
    struct Case {
        VideoEnding ending;
        double after;  // seconds until the answer
        bool result;
    };
    for (Case c : {Case{VideoEnding::Watch, 15.0, true}, Case{VideoEnding::Close, 3.0, false},
                   Case{VideoEnding::Instant, 1.0 / 60, true}}) {
        SCOPED_TRACE(VideoEndingName(c.ending));
        Answers got;
        bridge->SetVideoEnding(c.ending);
        ads.OpenAd("fast_mfzs", got.Recorder());
        // Looks 0.05 s before and 0.05 s after the expected moment: for Watch, nothing at 14.95 s
        // and an answer by 15.05 s. For Instant the difference is negative, so it runs for 0 s and
        // the answer must come within the next 0.1 s.
        Run(c.after - 0.05 > 0 ? c.after - 0.05 : 0);
        EXPECT_TRUE(got.got.empty());
        Run(0.1);
        ASSERT_EQ(got.got.size(), 1u);
        EXPECT_EQ(got.got[0].second, c.result);
    }
}

TEST_F(Desktop_, FullScreenAdsShowOneAtATime) {
    bridge->SetVideoEnding(VideoEnding::Instant);
    ads.OpenAd("level_win", answers.Recorder());
    ads.OpenAd("level_win_mfzs", answers.Recorder());
    // The plaque opened first keeps the screen and the video waits behind it, so the answers
    // arrive in the order of the opens.
    EXPECT_EQ(bridge->fullScreenAd()->name, "level_win");
    EXPECT_EQ(bridge->waitingFullScreenAds(), 1u);
    Step(4);
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[0].first, "level_win");
    EXPECT_EQ(answers.got[1].first, "level_win_mfzs");
}

TEST_F(Desktop_, ReadinessFollowsTheConfiguredList) {
    EXPECT_TRUE(bridge->isAdReady("level_up_mfzs"));
    EXPECT_TRUE(bridge->isAdReady("anything")) << "all";
    bridge->SetReadyNone();
    EXPECT_FALSE(bridge->isAdReady("level_up_mfzs"));
    bridge->SetReadyList({"banner", "dj_mfzs"});
    EXPECT_TRUE(bridge->isAdReady("dj_mfzs"));
    EXPECT_FALSE(bridge->isAdReady("fast_mfzs"));
    bridge->SetReadyAll();
    // Takes one name out while everything else stays ready, which differs from a list that names
    // the ready ones.
    bridge->SetReady("fast_mfzs", false);
    EXPECT_FALSE(bridge->isAdReady("fast_mfzs"));
    EXPECT_TRUE(bridge->isAdReady("level_win_mfzs")) << "the others stay ready";
    // Also undoes the exclusion of fast_mfzs above. Otherwise the last check could not find it
    // ready after the delay.
    bridge->SetReadyAll();
    bridge->SetReadyAfterSeconds(2);
    EXPECT_FALSE(bridge->isAdReady("fast_mfzs")) << "still loading";
    Run(2.1);
    EXPECT_TRUE(bridge->isAdReady("fast_mfzs"));
}

TEST_F(Desktop_, PlaqueAdsFollowTheChannelsLevelRule) {
    // Minimum level 3, then every second level: 5 is 2 past the minimum and 9 is 6 past it, both
    // divisible by 2, while 4 is 1 past it and is refused.
    bridge->SetPlaqueRule(PlaqueRule{3, 2});
    const std::pair<int, bool> levels[] = {{1, false}, {2, false}, {3, true}, {4, false}, {5, true}, {9, true}};
    for (auto [level, allowed] : levels) EXPECT_EQ(ads.IsAdBeOpenInLevel("level_win", level), allowed) << level;
    EXPECT_TRUE(ads.IsAdBeOpenInLevel("exit_game", 1)) << "leaving the game has its own rule";
}

TEST_F(Desktop_, BannerAndAreaAdsStayUntilClosed) {
    ads.OpenAd("banner");
    EXPECT_TRUE(bridge->bannerShowing());
    EXPECT_EQ(bridge->fullScreenAd(), nullptr) << "a banner is not full-screen";
    ads.OpenNativeAd({0, 100, 500, 300}, "load_msg");
    ASSERT_NE(bridge->FindAreaAd("load_msg"), nullptr);
    EXPECT_EQ(bridge->FindAreaAd("load_msg")->kind, AdKind::Native);
    // Thirty seconds is far longer than a full-screen ad lasts here, so it shows that no timer
    // ends these two kinds.
    Run(30);
    EXPECT_TRUE(bridge->bannerShowing());
    EXPECT_NE(bridge->FindAreaAd("load_msg"), nullptr);
    ads.CloseAd("banner");
    ads.CloseAd("load_msg");
    EXPECT_FALSE(bridge->bannerShowing());
    EXPECT_TRUE(bridge->areaAds().empty());
}

TEST_F(Desktop_, TheChannelsExitDialogQuitsOnlyWhenThePlayerSaysSo) {
    bridge->SetSupportsExit(true);
    EXPECT_TRUE(PayManager::Instance()->IsSupportExit());
    PayManager::Instance()->OpenExitGame();
    EXPECT_TRUE(bridge->exitDialogShowing());
    bridge->AnswerExitDialog(false);
    EXPECT_FALSE(bridge->exitDialogShowing());
    EXPECT_FALSE(Application::quitRequested());
    PayManager::Instance()->OpenExitGame();
    bridge->AnswerExitDialog(true);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
    // The quit request is global state and would still be set for the tests that run after this
    // one.
    Application::ResetQuit();
}

TEST_F(Desktop_, StatisticsAreAppendedInOrderWithTheirAttributesAndLevel) {
    TjManager& tj = *TjManager::Instance();
    tj.TJCustomEvent("app_loading_show");
    // The level attribute is also lifted to the top of the line, as the checks below show, and it
    // stays among the attributes.
    tj.TJCustomEvent("self_InGame", {{"level", "3"}, {"result", "1"}, {"again", "0"}, {"power", "2"}});
    tj.StartLevel("L_3");
    tj.FinishLevel("L_3", "");
    tj.FailLevel("L_4", "");
    auto lines = StatsLines();
    ASSERT_EQ(lines.size(), 5u);
    // Numbers start at 1, so index 0 holds seq 1.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(lines[0]["event"], "app_loading_show");
    EXPECT_TRUE(lines[0]["attributes"].empty());
    EXPECT_FALSE(lines[0].contains("level"));
    EXPECT_EQ(lines[1]["event"], "self_InGame");
    EXPECT_EQ(lines[1]["level"], "3");
    EXPECT_EQ(lines[1]["attributes"]["power"], "2");
    // The attributes keep the order the game built them in.
    std::string raw;
    FileSystem::ReadText(bridge->statsPath(), raw);
    // Checked on the raw text because nlohmann::json sorts object keys when it parses, so the
    // parsed lines cannot show the order they were written in.
    EXPECT_NE(raw.find(R"("attributes":{"level":"3","result":"1","again":"0","power":"2"})"), std::string::npos);
    EXPECT_EQ(lines[2]["event"], "startLevel");
    EXPECT_EQ(lines[2]["level"], "L_3");
    EXPECT_EQ(lines[3]["event"], "finishLevel");
    EXPECT_EQ(lines[3]["score"], "");
    EXPECT_EQ(lines[4]["event"], "failLevel");
    EXPECT_EQ(lines[4]["level"], "L_4");

    // The next run appends to the same file and goes on counting.
    bridge = std::make_shared<DesktopChannelBridge>(ChannelConfig::Defaults(), dir.path());
    // The new bridge must be installed too, or the event would still go to the old one. It is
    // given only the configuration and the folder, and with five lines already in the file the
    // next number is 6.
    ChannelSdk::Install(bridge);
    tj.TJCustomEvent("app_loading_show");
    lines = StatsLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5]["seq"], 6);
}

TEST(ChannelConfig_, AMissingFileIsCreatedWithTheDefaults) {
    testing_support::TempDir dir;
    std::string path = dir.File("channel.json");
    ChannelConfig c = ChannelConfig::LoadOrCreate(path);
    EXPECT_TRUE(FileSystem::Exists(path));
    EXPECT_EQ(c.channel, "oppo");
    EXPECT_EQ(c.KindOf("level_win_mfzs"), AdKind::RewardedVideo);
    EXPECT_EQ(c.KindOf("mini_video"), AdKind::PushView);
    // Written and read back, the defaults stay the defaults.
    ChannelConfig again = ChannelConfig::LoadOrCreate(path);
    // The first call wrote the file and this one parsed it, so comparing the whole JSON catches a
    // field that is lost or changed on the way.
    EXPECT_EQ(again.ToJson(), c.ToJson());
}

TEST(ChannelConfig_, AFileOverridesFieldsAndBadFieldsKeepTheirDefaults) {
    testing_support::TempDir dir;
    // Each field is judged by itself. The unknown video ending and the text given as a number of
    // seconds fall back to Watch and 15, while the valid fields around them are kept. Within the
    // plaque rule minLevel 4 is taken and the 0 ends up as 1.
    FileSystem::WriteText(dir.File("channel.json"), R"({"channel": "vivo", "ready": ["dj_mfzs"], "video": "sometimes",
        "videoSeconds": "long", "supportsExit": true, "plaque": {"minLevel": 4, "every": 0}})");
    ChannelConfig c = ChannelConfig::LoadOrCreate(dir.File("channel.json"));
    EXPECT_EQ(c.channel, "vivo");
    EXPECT_TRUE(c.IsListedReady("dj_mfzs"));
    EXPECT_FALSE(c.IsListedReady("fast_mfzs"));
    EXPECT_EQ(c.videoEnding, VideoEnding::Watch);
    EXPECT_EQ(c.videoSeconds, 15);
    EXPECT_TRUE(c.supportsExit);
    EXPECT_EQ(c.plaque, (PlaqueRule{4, 1}));

    FileSystem::WriteText(dir.File("broken.json"), "{ not json");
    // Has to exist before the load below, which is where the error is logged.
    testing_support::ExpectLogged notJson(testing_support::ExpectLogged::kErrors,
                                          "broken.json is not valid JSON; using the defaults");
    // A file that cannot be parsed gives the defaults as a whole, unlike a readable file with
    // single bad fields.
    EXPECT_EQ(ChannelConfig::LoadOrCreate(dir.File("broken.json")).ToJson(), ChannelConfig::Defaults().ToJson());
}

TEST_F(Desktop_, CommandLineOptionsSetTheSimulation) {
    struct Case {
        const char* flag;
        const char* value;
        bool ok;
    };
    // The options are applied to one bridge in this order, so the final checks also prove that a
    // refused value changes nothing: "3/0" and "x" leave the rule at 3/2, and "-1" leaves 2.5
    // seconds. A later accepted value replaces an earlier one, as the list of two names replaces
    // "none".
    const Case cases[] = {{"--channel", "vivo", true},
                          {"--channel", "", false},
                          {"--ads", "none", true},
                          {"--ads", "dj_mfzs,fast_mfzs", true},
                          {"--ads", ",", false},
                          {"--video", "instant", true},
                          {"--video", "skip", false},
                          {"--video-seconds", "2.5", true},
                          {"--video-seconds", "-1", false},
                          {"--channel-exit", "on", true},
                          {"--channel-exit", "maybe", false},
                          {"--plaque", "3/2", true},
                          {"--plaque", "3/0", false},
                          {"--plaque", "x", false},
                          {"--ads-after", "1", true},
                          {"--volume", "1", false}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ChannelOptions::Apply(*bridge, c.flag, c.value, &error), c.ok) << c.flag << " " << c.value;
        // An error text is expected exactly when the option is refused. The string is new for each
        // case, so no message carries over.
        EXPECT_EQ(error.empty(), c.ok) << c.flag << " " << c.value;
    }
    const ChannelConfig& cfg = bridge->config();
    EXPECT_EQ(cfg.channel, "vivo");
    EXPECT_EQ(cfg.readyList, (std::set<std::string>{"dj_mfzs", "fast_mfzs"}));
    EXPECT_EQ(cfg.videoEnding, VideoEnding::Instant);
    EXPECT_EQ(cfg.videoSeconds, 2.5);
    EXPECT_TRUE(cfg.supportsExit);
    EXPECT_EQ(cfg.plaque, (PlaqueRule{3, 2}));
    EXPECT_TRUE(ChannelOptions::IsOption("--channel"));
    EXPECT_FALSE(ChannelOptions::IsOption("--levels"));
}

TEST_F(Desktop_, FullScreenAdsAndTheExitDialogPauseTheGameWhileTheyCoverIt) {
    bridge->SetVideoSeconds(15);
    bridge->SetPlaqueSeconds(5);
    ads.OpenAd("banner");
    ads.OpenNativeAd({0, 100, 500, 300}, "load_msg");
    EXPECT_FALSE(GamePause::IsPaused()) << "a banner or a native ad covers nothing";

    ads.OpenAd("level_win_mfzs", answers.Recorder());
    ads.OpenAd("level_win", answers.Recorder());  // waits for the video
    EXPECT_TRUE(GamePause::IsHeld(PauseReason::Ad));
    // Game time stands still under an ad while the ad's own countdown goes on, so Run still brings
    // the video to its end.
    const double before = Time::time();
    Run(15.1);
    ASSERT_EQ(answers.got.size(), 1u);
    // Exact equality is intended: not even one frame may be added while the plaque takes over from
    // the video, so the pause must not be released between them.
    EXPECT_EQ(Time::time(), before) << "no game time under the video nor between it and the queued plaque";
    Run(5.1);
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_FALSE(GamePause::IsPaused()) << "the game resumes when the last ad closes";
    const double resumed = Time::time();
    // 15.1 + 5.1 = 20.2 s were run against 20 s of ads, so about 0.2 s of game time may pass after
    // the plaque closes.
    EXPECT_LT(resumed - before, 0.25) << "only the frames after the plaque's end count";
    Run(1.0);
    EXPECT_NEAR(Time::time() - resumed, 1.0, 0.01);

    ads.OpenAd("level_fail_mfzs", answers.Recorder());
    ads.CloseAd("level_fail_mfzs");
    EXPECT_FALSE(GamePause::IsPaused()) << "an ad the game closes resumes the game too";

    bridge->SetSupportsExit(true);
    PayManager::Instance()->OpenExitGame();
    // The dialog holds the pause under its own reason, apart from the one used for ads.
    EXPECT_TRUE(GamePause::IsHeld(PauseReason::ExitDialog));
    bridge->AnswerExitDialog(false);
    EXPECT_FALSE(GamePause::IsPaused());
}

// Channels pace their interstitials by default: none before the third level, 45 s of real time
// from the end of one to the next (leaving the game excepted), none over the channel's exit
// dialog; every number is in the channel file.
TEST_F(Desktop_, PlaqueAdsArePacedAsChannelsDoByDefault) {
    const ChannelConfig defaults = ChannelConfig::Defaults();
    EXPECT_EQ(defaults.plaque.minLevel, 3);
    EXPECT_EQ(defaults.plaqueMinSecondsApart, 45);
    std::vector<std::string> problems;
    ChannelConfig read = ChannelConfig::FromJson(defaults.ToJson(), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.plaqueMinSecondsApart, 45) << "the file keeps the spacing";
    // In the file the spacing sits inside the plaque object, next to the level rule.
    EXPECT_EQ(ChannelConfig::FromJson(nlohmann::json{{"plaque", {{"minSecondsApart", 10}}}}).plaqueMinSecondsApart, 10);

    EXPECT_FALSE(ads.IsAdBeOpenInLevel("level_win", 2));
    EXPECT_TRUE(ads.IsAdBeOpenInLevel("level_win", 3));
    bridge->SetVideoEnding(VideoEnding::Instant);
    ads.OpenAd("level_win", answers.Recorder());
    Step(2);
    ASSERT_EQ(answers.got.size(), 1u);
    // The spacing counts from the end of the plaque, so at about 44 s the next one is still
    // refused.
    Run(44.0);
    EXPECT_FALSE(ads.IsAdBeOpenInLevel("level_fail", 5)) << "too soon after the last one";
    // Opens without asking IsAdBeOpenInLevel first, to show that the channel enforces the spacing
    // itself.
    ads.OpenAd("level_fail", answers.Recorder());
    EXPECT_EQ(bridge->fullScreenAd(), nullptr) << "the channel refuses it even when asked";
    EXPECT_TRUE(ads.IsAdBeOpenInLevel("exit_game", 5)) << "leaving the game has its own rule";
    ads.OpenAd("level_win_mfzs", answers.Recorder());
    EXPECT_NE(bridge->fullScreenAd(), nullptr) << "rewarded videos are the player's choice, never paced";
    Step(2);
    // Passes 45 s since the plaque, though only about 1.1 s since the video. The check below
    // therefore also shows that a rewarded video does not restart the spacing.
    Run(1.1);
    EXPECT_TRUE(ads.IsAdBeOpenInLevel("level_fail", 5)) << "45 s after the plaque's end";

    bridge->SetSupportsExit(true);
    PayManager::Instance()->OpenExitGame();
    // The spacing has run out and the check above allowed this position, so only the open dialog
    // can be the reason for the refusal.
    ads.OpenAd("level_fail", answers.Recorder());
    EXPECT_EQ(bridge->fullScreenAd(), nullptr) << "never over the exit dialog";
    bridge->AnswerExitDialog(false);
}
