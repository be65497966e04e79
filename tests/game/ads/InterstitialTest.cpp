/*
 * Checks when an interstitial may show, which events it raises and what happens once it closes.
 * The first fixture listens to the manager's try and close events and keeps the placements in two
 * vectors, so a test can compare what was raised with what it asked for. The second fixture adds a
 * rewarded video service and a player component that puts its own check in front of the same
 * manager. Tests move the clock with Run and Step, and those that are not about the 20 second
 * interval set it to 0.
 */
#include <gtest/gtest.h>

#include "game/ads/ExecuteOnAdsTypeChanged.h"
#include "game/ads/InitializeMonetization.h"
#include "game/ads/InterstitialManager.h"
#include "game/ads/PlumboRewardedVideoService.h"
#include "game/ads/RVAwareInterstitialPlayer.h"
#include "game/persistence/SaveData.h"
#include "platform/loop/Time.h"
#include "AdsFixture.h"

using namespace game;

namespace {
class Interstitials : public ads_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        adTypes.name = "Player Ads Type";
        adTypes.SetValue(AdsType::All);
        manager = engine::GameObject::Create("Ads")->AddComponent<InterstitialManager>();
        // The manager is given the fixture's own object, so a test changes the player's ad kinds
        // by writing to adTypes.
        manager->playerAdTypes = &adTypes;
        manager->SetInterstitialInterval(20);
        manager->OnTryShowInterstitial.AddListener([this](std::string p) { tries.push_back(p); });
        manager->OnInterstitialAdClosed.AddListener([this](std::string p) { closes.push_back(p); });
    }
    // Runs until the interstitial accepted now has closed.
    void CloseShown() { Run(InterstitialManager::kCloseDelay + 0.05); }
    AdsTypeData adTypes;
    InterstitialManager* manager = nullptr;
    std::vector<std::string> tries, closes;
};
}  // namespace

TEST_F(Interstitials, TheIntervalCountsFromTheEndOfThePreviousOne) {
    // The value -1 means that no close was seen. If the listener never ran, the check against 20.0
    // below would fail.
    double closedAt = -1;
    manager->OnInterstitialAdClosed.AddListener([&](std::string) { closedAt = engine::Time::unscaledTime(); });
    Run(20.0);
    ASSERT_TRUE(manager->TryShowInterstitial("EndLevel")) << "the first one once the interval has run since start";
    CloseShown();
    ASSERT_GT(closedAt, 20.0);
    EXPECT_EQ(closes, (std::vector<std::string>{"EndLevel"}));
    EXPECT_EQ(manager->CurrentPlacement(), "");
    // The step is as long as the time left until 19.9 s after the close. If the ad closed at 21.00
    // and the clock stands at 21.05, the step is 21.00 + 19.9 - 21.05 = 19.85 s.
    Step(1, closedAt + 19.9 - engine::Time::unscaledTime());
    EXPECT_FALSE(manager->TryShowInterstitial("EndLevel")) << "19.9 s after the close";
    Step(1, 0.1);
    // 19.9 + 0.1 makes exactly 20.0 s, so the interval counts as over when it is reached, not only
    // when it is passed.
    EXPECT_TRUE(manager->TryShowInterstitial("EndLevel")) << "20.0 s after the close";
}

TEST_F(Interstitials, ASecondRequestWhileOneIsShowingIsRefusedAndRaisesNothing) {
    manager->SetInterstitialInterval(0);
    Step();
    ASSERT_TRUE(manager->TryShowInterstitial("EndLevel"));
    EXPECT_TRUE(manager->ShowingInterstitial());
    Run(0.5);
    EXPECT_FALSE(manager->TryShowInterstitial("1:Revive"));
    // Two requests were made but one entry is expected, because the try event must not be raised
    // for a refused request.
    EXPECT_EQ(tries, (std::vector<std::string>{"EndLevel"}));
    CloseShown();
    EXPECT_EQ(closes, (std::vector<std::string>{"EndLevel"})) << "closed with its own placement";
    EXPECT_FALSE(manager->ShowingInterstitial());
}

TEST_F(Interstitials, ThePlayersAdKindsDecide) {
    manager->SetInterstitialInterval(0);
    Step();
    // Each row pairs the player's ad kinds with the expected answer. RewardVideo alone is not
    // enough, while All passes because it includes interstitials.
    const std::pair<AdsType, bool> cases[] = {{AdsType::Banner, false},
                                              {AdsType::None, false},
                                              {AdsType::RewardVideo, false},
                                              {AdsType::Interstitial, true},
                                              {AdsType::All, true}};
    for (auto [kinds, allowed] : cases) {
        adTypes.SetValue(kinds);
        // The cast makes a failure print the number of the ad kinds.
        EXPECT_EQ(manager->InterstitialAvailable(), allowed) << static_cast<int>(kinds);
    }
    // The loop above asks only the query. This part checks that a real request obeys the same rule
    // and raises no try event.
    adTypes.SetValue(AdsType::Banner);
    EXPECT_FALSE(manager->TryShowInterstitial("EndLevel"));
    EXPECT_TRUE(tries.empty());
}

TEST_F(Interstitials, EveryWriteOfTheSwitchIsReported) {
    std::vector<bool> seen;
    manager->OnInterstitialsEnabledChanged.AddListener([&](bool v) { seen.push_back(v); });
    // The switch is already on at this point, since other tests show an ad without setting it.
    // This write changes nothing and must still be reported.
    manager->SetInterstitialsEnabled(true);
    manager->SetInterstitialsEnabled(false);
    // With the interval at 0 the timer cannot be the cause of the refusal below, which leaves the
    // switch.
    manager->SetInterstitialInterval(0);
    EXPECT_FALSE(manager->TryShowInterstitial("EndLevel"));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

namespace {
class RVAware : public Interstitials {
protected:
    void SetUp() override {
        Interstitials::SetUp();
        service = engine::GameObject::Create("RV")->AddComponent<PlumboRewardedVideoService>();
        player = engine::GameObject::Create("Player")->AddComponent<RVAwareInterstitialPlayer>();
        Step();  // both start
    }
    PlumboRewardedVideoService* service = nullptr;
    RVAwareInterstitialPlayer* player = nullptr;
    int overs = 0;
};
}  // namespace

TEST_F(RVAware, ARewardedVideoShortlyBeforeAWinSkipsEndLevelAndGoesOnAtOnce) {
    // After 40 s the manager's own 20 s interval is long over, so the refusal below comes from the
    // rewarded video.
    Run(40);
    service->ShowRewardedVideo("level_win_mfzs", nullptr);
    Run(10);
    // A refused show returns false but still runs the follow-up before it returns, so the caller
    // can go on without checking the result.
    EXPECT_FALSE(player->ShowInterstitial("EndLevel", [&] { ++overs; }));
    EXPECT_EQ(overs, 1) << "the win sequence continues at once";
    EXPECT_TRUE(tries.empty()) << "the manager was not even asked";
    // 10 + 10.1 puts the next request 20.1 s after the video, where it no longer blocks the
    // interstitial.
    Run(10.1);
    EXPECT_TRUE(player->ShowInterstitial("EndLevel", [&] { ++overs; }));
    // An accepted show holds the follow-up back, so the count stays at 1 until the ad has closed.
    EXPECT_EQ(overs, 1);
    CloseShown();
    EXPECT_EQ(overs, 2) << "after the close";
}

TEST_F(RVAware, TheFirstInterstitialIgnoresRewardedTimingButNotTheManagersInterval) {
    EXPECT_TRUE(player->isFirstTime());
    EXPECT_FALSE(player->ShowInterstitial("EndLevel", [&] { ++overs; })) << "20 s have not passed since start";
    EXPECT_EQ(overs, 1);
    Run(20);
    EXPECT_TRUE(player->ShowInterstitial("EndLevel", [&] { ++overs; }));
    EXPECT_FALSE(player->isFirstTime());
}

TEST_F(RVAware, AnAcceptedShowWithoutAFollowUpSubscribesNothing) {
    Run(20);
    // The size is compared with an earlier reading, not with zero, because the fixture's own close
    // listener is already subscribed.
    size_t before = manager->OnInterstitialAdClosed.size();
    EXPECT_TRUE(player->ShowInterstitial("EndLevel"));
    EXPECT_EQ(manager->OnInterstitialAdClosed.size(), before);
    CloseShown();
}

TEST_F(RVAware, TheFollowUpRunsOnceAfterTheClose) {
    Run(20);
    ASSERT_TRUE(player->ShowInterstitial("3:Revive", [&] { ++overs; }));
    EXPECT_EQ(overs, 0);
    CloseShown();
    EXPECT_EQ(overs, 1);
    manager->SetInterstitialInterval(0);
    // This request goes straight to the manager and not through the player. A follow-up still
    // subscribed from the first show would run again at this close and raise the count to 2.
    ASSERT_TRUE(manager->TryShowInterstitial("asked by a button"));
    CloseShown();
    EXPECT_EQ(overs, 1) << "another interstitial's close does not call the earlier follow-up";
}

TEST_F(RVAware, APlayerDestroyedAfterTheServiceDoesNotTouchTheDeadService) {
    engine::Object::Destroy(service->gameObject());
    // The step lets the service's destruction finish, so the player is torn down when the service
    // is already gone.
    Step();
    engine::Object::Destroy(player->gameObject());
    Step();  // an exception from the teardown would fail the test (the test main watches for it)
}

TEST_F(Interstitials, ADebugSwitchOffStopsInterstitialsFromTheFirstLevel) {
    IntScriptableData level;
    level.name = "current level for monetization";
    // Level values count from zero, so 0 stands for level 1.
    level.SetValue(0);
    ScriptableEvent<> ready;
    ready.name = "levelReady for monetization";
    auto* init = engine::GameObject::Create("Init");
    // The object stays inactive until its event and level are set, because the component does its
    // set-up when the object is activated.
    init->SetActive(false);
    auto* monetization = init->AddComponent<InitializeMonetization>();
    monetization->onLevelReady = &ready;
    monetization->currentLevel = &level;
    // The fixture has already set 20, which is also the value expected below. Writing 0 first
    // proves that the activation sets the interval.
    manager->SetInterstitialInterval(0);
    init->SetActive(true);
    EXPECT_EQ(manager->InterstitialInterval(), 20.f) << "the remote-config interval";
    SaveData::SetBool("UAShowInterstitials", false);
    // The option is looked up again at each ready event, which is why deleting the key and raising
    // the event once more turns interstitials back on.
    ready.Invoke();
    EXPECT_FALSE(manager->InterstitialsEnabled()) << "level 1 is not below the minimum level 1";
    SaveData::DeleteKey("UAShowInterstitials");
    ready.Invoke();
    EXPECT_TRUE(manager->InterstitialsEnabled()) << "on when the option was never written";
    engine::Object::Destroy(init);  // before the assets it holds go out of scope
    Step();
}

TEST_F(Interstitials, AdsTypeReactionsFollowTheirBitTest) {
    struct Case {
        ExecuteOnAdsTypeChanged::FilterMode mode;
        int filter, value;
        bool inverse, fires;
    };
    using M = ExecuteOnAdsTypeChanged::FilterMode;
    // All needs every filter bit in the value: 2 & 3 = 2 is not 3, so nothing fires, while 7 & 3 =
    // 3 does. Any needs one shared bit: 2 & 3 = 2 fires, but 3 & 4 = 0 does not. The inverse flag
    // turns the result round, as the second and last rows show.
    const Case cases[] = {{M::All, 3, 2, false, false}, {M::All, 3, 2, true, true},   {M::All, 3, 7, false, true},
                          {M::Any, 3, 2, false, true},  {M::Any, 4, 3, false, false}, {M::Any, 4, 3, true, true}};
    for (const Case& c : cases) {
        AdsTypeData data;
        data.name = "ads type " + std::to_string(c.filter) + std::to_string(c.value) + std::to_string(c.inverse);
        data.SetValue(AdsType::None);
        auto* g = engine::GameObject::Create("Reaction");
        g->SetActive(false);
        auto* r = g->AddComponent<ExecuteOnAdsTypeChanged>();
        r->adsType = &data;
        r->mode = c.mode;
        r->filter = static_cast<AdsType>(c.filter);
        r->inverseFilter = c.inverse;
        int fired = 0;
        r->onChanged.AddListener([&] { ++fired; });
        g->SetActive(true);
        // Without this reset, a call made during activation would be added to the one under test.
        fired = 0;  // the evaluation at creation saw None
        data.SetValue(static_cast<AdsType>(c.value));
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.filter << " " << c.value << " " << c.inverse;
        engine::Object::Destroy(g);
        Step();
        data.SetValue(AdsType::None);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << "unsubscribed when destroyed";
    }
}
