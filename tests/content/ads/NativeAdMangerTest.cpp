/*
 * Drives the ad manager through its public calls and the back key, then checks what reached the
 * test channel bridge. A test builds the manager, sets how the bridge should answer (ad ready or
 * not, how a video ends), makes its calls, and lets frames or seconds pass where a result arrives
 * later. Outcomes are read from the ads the bridge is showing, its call counts, its statistics
 * file, the log history and the manager's own fields. The channel name, game state and time scale
 * are process-wide, so the channel has to be chosen before the manager is built, and tests that
 * leave an odd time scale put it back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/ads/AdsContent.h"
#include "game/ads/NativeAdManger.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ADManager.h"
#include "platform/ui/RectTransform.h"
#include "../../game/ads/AdsFixture.h"

using namespace game;
using engine::Debug;
using engine::LogType;

namespace {
class NativeAds : public ads_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        level.name = "Current Level Index";
        level.SetValue(4);  // level 5
    }
    // The frame stepped here lets the manager start: on return the banner has been requested and
    // app_home_show written, so every statistics list below begins with that record.
    NativeAdManger* Build() {
        NativeAdManger* m = content::ads::BuildNativeAdManger(&level);
        Step();
        return m;
    }
    // Reads the file again on each call, one JSON object per line. A missing file gives an empty
    // list, while a malformed line throws and fails the test.
    std::vector<nlohmann::json> Stats() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(bridge->statsPath());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Flattens each record to one comparable string: event startLevel with level L_5 becomes
    // "startLevel L_5", and a record without a level is its event name alone.
    std::vector<std::string> StatEvents() const {
        std::vector<std::string> events;
        for (auto& l : Stats())
            events.push_back(l["event"].get<std::string>() +
                             (l.contains("level") ? " " + l["level"].get<std::string>() : ""));
        return events;
    }
    bool PushShown() const { return bridge->FindAreaAd("mini_video") != nullptr; }
    bool NativeShown() const { return bridge->FindAreaAd("load_msg") != nullptr; }
    // Tips are created as siblings of their template, so the parent's children are searched. The
    // name test leaves the template out, and a tip already asked to be destroyed may still be
    // listed, so it is not counted.
    int LiveTips(NativeAdManger* m) const {
        int n = 0;
        for (engine::Transform* t : m->p_tip->transform()->parent()->children())
            if (t->gameObject()->name == "Tip(Clone)" && !t->gameObject()->IsDestroyRequested()) ++n;
        return n;
    }
    // Passed to the manager by address, so a test can move to another level after Build().
    IntScriptableData level;
};
}  // namespace

TEST_F(NativeAds, OneManagerLivesAcrossLoadsOpensTheBannerAndReportsTheHome) {
    NativeAdManger* m = Build();
    EXPECT_TRUE(bridge->bannerShowing());
    EXPECT_TRUE(GlobalDate::isOpenBanner);
    EXPECT_EQ(StatEvents(), (std::vector<std::string>{"app_home_show"}));
    engine::World::Get().UnloadScene(scene);  // a scene load
    scene = engine::World::Get().CreateScene("Main", 1);
    engine::World::Get().SetActiveScene(scene);
    EXPECT_EQ(NativeAdManger::Instance(), m) << "kept across the load";
    EXPECT_EQ(content::ads::BuildNativeAdManger(&level), m) << "the new scene's copy removes itself";
    // Gives the duplicate's removal a frame to take effect before the managers are counted.
    Step();
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<NativeAdManger>().size(), 1u);
    EXPECT_EQ(StatEvents().size(), 1u) << "the copy reported nothing";
}

TEST_F(NativeAds, ThePushViewComesBackOnlyWhenEveryCloseWasMatched) {
    NativeAdManger* m = Build();
    m->OpenPushView();
    EXPECT_TRUE(PushShown()) << "the first open requests it at once";
    // An open with no close pending leaves the counter at 0 instead of taking it to -1, which
    // would let a later close go unnoticed.
    EXPECT_EQ(m->closePushPanel, 0);
    m->ClosePushView();  // the gallery opens
    m->ClosePushView();  // and the settings panel over it
    EXPECT_FALSE(PushShown());
    // The two closes brought the counter to 2; this open takes it to 1, and the view returns only
    // with the next one, at 0.
    m->OpenPushView();  // only the settings panel is left
    EXPECT_FALSE(PushShown());
    EXPECT_EQ(m->closePushPanel, 1);
    m->OpenPushView();
    EXPECT_TRUE(PushShown());
    EXPECT_EQ(m->closePushPanel, 0);
}

TEST_F(NativeAds, ThePushViewOpensOnceTheChannelHasItReady) {
    NativeAdManger* m = Build();
    bridge->SetReady("mini_video", false);
    m->OpenPushView();
    EXPECT_FALSE(PushShown());
    bridge->SetReady("mini_video", true);
    // OpenPushView() is not called again: the manager has to remember the request and retry by
    // itself within this time.
    Run(1.1);
    EXPECT_TRUE(PushShown());
    auto area = bridge->FindAreaAd("mini_video")->area;
    EXPECT_GT(area.width, 0);
    // The extra 1 allows the right edge to lie exactly on the screen's edge.
    EXPECT_LT(area.x + area.width, engine::Camera::screenWidth + 1) << "inside the screen";
}

TEST_F(NativeAds, OutsideHuaweiTheNativeAdAndTheBannerTakeTurns) {
    NativeAdManger* m = Build();
    m->OpenNativeAd(0);
    EXPECT_TRUE(NativeShown());
    EXPECT_TRUE(m->isOpenYs);
    EXPECT_FALSE(bridge->bannerShowing());
    m->CloseNativeAd();
    EXPECT_FALSE(NativeShown());
    EXPECT_TRUE(bridge->bannerShowing());
    // Compared as a difference, because Build() and the reopening after the native ad have already
    // added to the count.
    int opens = bridge->Count("openAd");
    m->OpenBanner();
    EXPECT_EQ(bridge->Count("openAd"), opens + 1) << "requested again at every call";
}

TEST_F(NativeAds, OnHuaweiTheBannerIsRequestedOnceAndTheNativeAdLeavesItAlone) {
    // Must come before Build(), which already requests the banner and so already depends on the
    // channel.
    GlobalDate::channel = "huawei";
    NativeAdManger* m = Build();
    EXPECT_EQ(bridge->Count("openAd"), 1);
    m->OpenBanner();
    m->OpenNativeAd(0);
    EXPECT_TRUE(bridge->bannerShowing());
    m->CloseNativeAd();
    m->OpenBanner();
    EXPECT_TRUE(bridge->bannerShowing());
    // Still 1 although a native ad was opened in between, so this count covers banner requests but
    // not native ads.
    EXPECT_EQ(bridge->Count("openAd"), 1);
    EXPECT_EQ(bridge->Count("closeAd"), 1) << "only the native ad was closed";
}

TEST_F(NativeAds, ANativeAdThatIsNotReadyOpensNothingAndTheBannerStays) {
    NativeAdManger* m = Build();
    bridge->SetReady("load_msg", false);
    m->OpenNativeAd(0);
    // Readiness has to be checked before the banner is closed, otherwise the player would be left
    // with neither ad.
    EXPECT_FALSE(m->isOpenYs);
    EXPECT_TRUE(bridge->bannerShowing());
}

TEST_F(NativeAds, TheBackKeyPausesBehindTheExitPanelAndContinueResumes) {
    NativeAdManger* m = Build();
    GlobalDate::gameState = GlobalDate::GameState::MENU;
    m->OpenPushView();
    PressBack();
    EXPECT_TRUE(m->exitPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(PushShown()) << "the title's push view is closed";
    ASSERT_NE(bridge->fullScreenAd(), nullptr);
    EXPECT_EQ(bridge->fullScreenAd()->name, "exit_game");
    EXPECT_TRUE(NativeShown());
    // Taken after the first back key, so the comparison below sees only what the second one
    // requests.
    int opens = bridge->Count("openAd");
    PressBack();
    EXPECT_EQ(bridge->Count("openAd"), opens) << "a second back key with the panel showing does nothing";
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    m->OnCloseExit();
    EXPECT_FALSE(m->exitPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // -1 means no time scale is being held. A value left here could be restored by mistake the
    // next time the panel closes.
    EXPECT_EQ(m->savedTimeScale(), -1.f);
    EXPECT_FALSE(NativeShown());
    EXPECT_TRUE(PushShown());
}

TEST_F(NativeAds, TheBackKeyKeepsAnUnusualTimeScaleAcrossThePanel) {
    NativeAdManger* m = Build();
    engine::Time::SetTimeScale(0.5f);
    PressBack();
    m->OnCloseExit();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // The second round starts from a different scale: if the 0.5 saved in the first round were
    // kept, closing the panel would bring it back instead of 1.
    engine::Time::SetTimeScale(1.f);
    PressBack();
    m->OnCloseExit();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(NativeAds, AChannelWithItsOwnExitDialogNeverShowsTheGamesPanel) {
    NativeAdManger* m = Build();
    bridge->SetSupportsExit(true);
    PressBack();
    EXPECT_TRUE(bridge->exitDialogShowing());
    EXPECT_FALSE(m->exitPanel->activeSelf());
    // The game's own pause belongs to its panel, so time keeps running behind the channel's
    // dialog.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(Debug::HistoryContains("---IsSupportExit", LogType::Log));
}

TEST_F(NativeAds, QuittingFromThePanelEndsTheProcessWithStatusZero) {
    NativeAdManger* m = Build();
    m->OnCloseGame();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 0);
    // The quit request is process-wide and would otherwise still be set for the next test in this
    // binary.
    engine::Application::ResetQuit();
}

TEST_F(NativeAds, LevelRecordsAreSentOncePerInstallationAndNoFailureAfterAFinish) {
    NativeAdManger* m = Build();
    m->LevelEnterStat(5);
    m->LevelEnterStat(5);
    m->LevelSueccessStat(5);
    m->LevelSueccessStat(5);
    // Level 5 is already finished, and 3 is dropped too although it was never reported: the check
    // is by order against the finished level, not by equality. Level 6 lies above it, so its first
    // failure is sent and the second is not.
    for (int failed : {5, 3}) m->LevelFailStat(failed);
    m->LevelFailStat(6);
    m->LevelFailStat(6);
    EXPECT_EQ(StatEvents(),
              (std::vector<std::string>{"app_home_show", "startLevel L_5", "finishLevel L_5", "failLevel L_6"}));
    EXPECT_TRUE(Debug::HistoryContains("<color=#00C1FF><b>重复完成关卡 不统计：</b></color>5", LogType::Log));
    EXPECT_TRUE(Debug::HistoryContains("<color=#00C1FF><b>重复关卡失败 不统计：</b></color>3", LogType::Log));
    EXPECT_TRUE(Debug::HistoryContains("<color=#00C1FF><b>进入关卡: L_</b></color>5", LogType::Log));
    EXPECT_EQ(m->GetTjEnterLevel(), 5);
    EXPECT_EQ(m->GetTjFinishLevel(), 5);
    EXPECT_EQ(m->GetTjFailLevel(), 6);

    // The next launch reads the same store.
    engine::SettingsStore::Open(dir.File("settings.db"));
    m->LevelSueccessStat(5);
    m->LevelEnterStat(6);
    // Four records from before plus one: finishing 5 is still a repeat after the store is
    // reopened, while entering 6 is above the stored 5 and goes out.
    EXPECT_EQ(StatEvents().size(), 5u);
    EXPECT_EQ(StatEvents().back(), "startLevel L_6");
}

TEST_F(NativeAds, InGameRecordsCarryTheirAttributesInOrder) {
    NativeAdManger* m = Build();
    m->StartGameInfoTj(3);
    m->GameInfoTj(3, 0, 1, 2);
    m->ShowReadryButtonTJ("level_fail_mfzs");
    m->ShowLoadingTj();
    auto lines = Stats();
    ASSERT_EQ(lines.size(), 5u);
    // Index 0 is the app_home_show record written during Build().
    EXPECT_EQ(lines[1]["event"], "self_Start");
    EXPECT_EQ(lines[1]["attributes"], (nlohmann::json{{"level", "3"}, {"start", "1"}}));
    EXPECT_EQ(lines[2]["event"], "self_InGame");
    std::vector<std::string> keys;
    for (auto it = lines[2]["attributes"].begin(); it != lines[2]["attributes"].end(); ++it) keys.push_back(it.key());
    std::string raw;
    // The order is checked in the raw text because nlohmann::json sorts object keys when parsing:
    // the parsed record would list again, level, power, result whatever the file holds.
    engine::FileSystem::ReadText(bridge->statsPath(), raw);
    EXPECT_NE(raw.find(R"({"level":"3","result":"0","again":"1","power":"2"})"), std::string::npos) << raw;
    EXPECT_EQ(lines[3]["attributes"]["ad_pos"], "level_fail_mfzs");
    EXPECT_EQ(lines[4]["event"], "app_loading_show");
    EXPECT_TRUE(Debug::HistoryContains(
        "<color=#00C1FF><b>GameInfoTj 统计：</b></color>\n <color=#00C1FF><b>level:</b></color>3\n "
        "<color=#00C1FF><b>result:</b></color>0\n <color=#00C1FF><b>again:</b></color>1\n "
        "<color=#00C1FF><b>power:</b></color>2",
        LogType::Log));
}

TEST_F(NativeAds, RewardsComeOnlyFromAVideoWatchedToTheEnd) {
    NativeAdManger* m = Build();
    int rewards = 0;
    auto reward = [&] { ++rewards; };

    bridge->SetReady("level_fail_mfzs", false);
    m->OpenAd("level_fail_mfzs", reward);
    EXPECT_EQ(m->lastTip(), "视频广告未加载完成，请稍后再试！");
    EXPECT_EQ(bridge->fullScreenAd(), nullptr);
    EXPECT_TRUE(
        Debug::HistoryContains("<color=#21FF16><b>广告曝光:: </b></color>level_fail_mfzs  False", LogType::Log));
    bridge->SetReady("level_fail_mfzs", true);

    bridge->SetVideoEnding(engine::VideoEnding::Close);
    m->OpenAd("level_fail_mfzs", reward);
    // Long enough for the video to be closed early and its result to come back, so the zero below
    // is a refusal and not a result still on its way.
    Run(4);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(m->lastTip(), "视频广告未观看完整！");

    bridge->SetVideoEnding(engine::VideoEnding::Instant);
    m->OpenAd("level_fail_mfzs", reward);
    EXPECT_EQ(rewards, 0) << "never inside the call";
    // The reward arrives through later frames, so callers must not expect it when OpenAd()
    // returns.
    Step(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(NativeAds, ADamagedResultTextGrantsNothing) {
    NativeAdManger* m = Build();
    int rewards = 0;
    m->OpenAd("dj_mfzs", [&] { ++rewards; });
    // Too few fields, too many, and an empty one in the middle. All three name the right ad and
    // contain "true", so a loose search of the text would wrongly pay out.
    for (const char* text : {"dj_mfzs#true", "dj_mfzs#true#1#s#a#video#more", "dj_mfzs##true#1#s#a"}) {
        m->OpenAd("dj_mfzs", [&] { ++rewards; });  // the video is still open; the callback is renewed
        engine::ChannelSdk::PostAdResult(text);
        Step();
        EXPECT_EQ(rewards, 0) << text;
    }
}

TEST_F(NativeAds, PlaqueAdsFollowTheChannelsRuleForTheCurrentLevel) {
    NativeAdManger* m = Build();
    bridge->SetPlaqueRule(engine::PlaqueRule{2, 1});
    level.SetValue(0);  // level 1
    m->OpenPlaqueAd("level_win", 0);
    EXPECT_EQ(bridge->fullScreenAd(), nullptr);
    EXPECT_TRUE(Debug::HistoryContains("当前插屏，不显示", LogType::Log));
    // Changed after Build(): the manager must read the level at each request, not keep the one it
    // started with.
    level.SetValue(1);  // level 2
    m->OpenPlaqueAd("level_win", 0);
    ASSERT_NE(bridge->fullScreenAd(), nullptr);
    EXPECT_EQ(bridge->fullScreenAd()->name, "level_win");
}

TEST_F(NativeAds, ARepeatedTipWithinThreeTenthsOfASecondIsDropped) {
    NativeAdManger* m = Build();
    Run(1.0);
    m->PopTip("钻石不足！");
    m->PopTip("钻石不足！");
    EXPECT_EQ(LiveTips(m), 1) << "the same frame";
    Run(0.1);
    m->PopTip("钻石不足！");
    Run(0.1);
    m->PopTip("钻石不足！");
    EXPECT_EQ(LiveTips(m), 1);
    // Now 0.35 s after the tip that was shown but only 0.15 s after the last dropped one, so the
    // window runs from the last tip shown; dropped repeats do not extend it.
    Run(0.15);
    m->PopTip("钻石不足！");
    EXPECT_EQ(LiveTips(m), 2) << "0.35 s after the first";
    m->PopTip("视频广告未观看完整！");
    EXPECT_EQ(LiveTips(m), 3) << "another text shows at once";
}

TEST_F(NativeAds, TipsFloatAwayInRealTimeWhileTheGameIsPaused) {
    NativeAdManger* m = Build();
    engine::Time::SetTimeScale(0);
    m->PopTip("视频广告未加载完成，请稍后再试！");
    // The newest tip is the last child, so this is the one just popped.
    auto* rect = engine::RectTransformOf(m->p_tip->transform()->parent()->children().back());
    Run(0.6);
    EXPECT_NEAR(rect->anchoredPosition().y, 150.f, 1.f);
    m->PopTip("视频广告未加载完成，请稍后再试！");
    EXPECT_EQ(LiveTips(m), 2) << "the repeat window runs in real time too";
    // 1.8 s after the first tip and 1.2 s after the second, so a tip lives longer than 1.2 s and
    // is gone by 1.8 s. The next 0.7 s takes the second to 1.9 s.
    Run(1.2);
    EXPECT_EQ(LiveTips(m), 1) << "the first one has gone";
    Run(0.7);
    EXPECT_EQ(LiveTips(m), 0);
    engine::Time::SetTimeScale(1);
}

TEST_F(NativeAds, TheDebugPanelOpensAndTheNativeAdCloses) {
    NativeAdManger* m = Build();
    auto* gm = engine::GameObject::Create("GMPlanel");
    gm->SetActive(false);
    // The panel is made and assigned by hand here, inactive, so that only OpenGM() can have
    // switched it on.
    m->GM = gm;
    m->OpenNativeAd(0);
    m->OpenGM();
    EXPECT_TRUE(gm->activeSelf());
    EXPECT_FALSE(NativeShown());
}
