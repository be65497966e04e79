// The analytics wiring: each game event reaches the analytics file under a name a designer can
// read, the random-unlock hook is subscribed once on the first load of "Main", and tearing the
// managers down in either order leaves no subscription behind and nothing that crashes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/ads/InterstitialManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/MyUnlockableAsset.h"
#include "platform/core/World.h"
#include "platform/loop/SceneManager.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace game;

namespace {
// The counter is shared by all calls in the process, so names differ between kinds and between
// repeated set-ups. The first SetUp yields Event_1 to Event_6, then Level_7 and Duration_8.
std::string Unique(const std::string& base) {
    static int n = 0;
    return base + "_" + std::to_string(++n);
}

class Analytics : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SettingsStore::Open(dir.File("settings.db"));
        engine::AnalyticsSdk::SetFolder(dir.path());
        engine::AnalyticsSdk::Initialize();
        // The six events have different types, so the list names their common base class to hold
        // them together.
        for (auto* e : std::initializer_list<ReferenceBase*>{&levelStarted, &levelOver, &next, &retry, &rated, &later})
            e->name = Unique("Event");
        level.name = Unique("Level");
        level.Enable();
        // The stored level counts from zero, while event names show it one higher: 4 appears as 5
        // in "Level:Start:5".
        level.SetValue(4);
        duration.name = Unique("Duration");
        duration.Enable();
        duration.SetValue(31.5f);
        // The two managers share one object and the analytics component sits on another, so a test
        // can destroy either side first.
        managers = engine::GameObject::Create("Managers");
        interstitials = managers->AddComponent<InterstitialManager>();
        currency = managers->AddComponent<CurrencyManager>();
        auto* host = engine::GameObject::Create("Analytics");
        // The host is inactive while its fields are filled, so the component does not come alive
        // before the events it listens to are assigned.
        host->SetActive(false);
        analytics = host->AddComponent<AnalyticsManager>();
        analytics->currentLevel = &level;
        analytics->levelDuration = &duration;
        analytics->levelStarted = &levelStarted;
        analytics->levelOver = &levelOver;
        analytics->onGoingToNextLevel = &next;
        analytics->onRetryCurrentLevel = &retry;
        analytics->onGameRated = &rated;
        analytics->onGameRatingLater = &later;
        host->SetActive(true);
    }
    // The base fixture is torn down first, while the analytics SDK and the settings store are
    // still open.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AnalyticsSdk::Shutdown();
        engine::AnalyticsSdk::SetFolder("");
        engine::SettingsStore::Close();
    }
    // Reads the analytics file from the start at each call and returns the event names in the
    // order written. The result is therefore everything in the file so far, and a test that wants
    // only new events must compare with an earlier count. Lines without an event field are
    // skipped.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream in(engine::AnalyticsSdk::Path());
        std::string line;
        while (std::getline(in, line)) {
            auto at = line.find("\"event\":\"");
            if (at == std::string::npos) continue;
            // The searched text is 9 characters long, so this moves to the first letter of the
            // name. In {"event":"Level:Win:5"} the match is at 1, the name starts at 10 and the
            // closing quote is at 21, which gives 11 characters.
            at += 9;
            names.push_back(line.substr(at, line.find('"', at) - at));
        }
        return names;
    }
    void LoadMain() {
        // The scene is created empty and the loaded event is raised by hand, so the hook is tested
        // without loading a real scene.
        engine::Scene* main = engine::World::Get().CreateScene("Main", 1);
        engine::SceneManager::sceneLoaded().Invoke(main);
    }
    // Raises the six events that the analytics component was given. The argument true is what
    // makes the level event a win; the numbers passed to the two rating events do not appear in
    // the recorded names.
    void RaiseEverything() {
        levelStarted.Invoke();
        levelOver.Invoke(true);
        next.Invoke();
        retry.Invoke();
        rated.Invoke(2);
        later.Invoke(1);
    }

    testing_support::TempDir dir;
    IntScriptableData level;
    FloatScriptableData duration;
    ScriptableEvent<> levelStarted, next, retry;
    BoolScriptableEvent levelOver;
    IntScriptableEvent rated, later;
    engine::GameObject* managers = nullptr;
    // These references test as false once their object is gone. The tear-down test uses that to
    // see whether it needs a new set-up.
    engine::Ref<InterstitialManager> interstitials;
    engine::Ref<CurrencyManager> currency;
    engine::Ref<AnalyticsManager> analytics;
};
}  // namespace

TEST_F(Analytics, EveryGameEventReachesTheAnalyticsFileByName) {
    LoadMain();
    RaiseEverything();
    interstitials->OnInterstitialAdShowSucceeded.Invoke("EndLevel");
    interstitials->OnInterstitialAdClosed.Invoke("EndLevel");
    interstitials->OnInterstitialAdShowFailed.Invoke("5:Revive");
    MyUnlockableAsset rex;
    rex.name = "Rex";
    currency->GemsUsedForShopRandomUnlock.Invoke(&rex, 300);
    // The failed placement "5:Revive" has a colon of its own and is kept whole. The price of 300
    // is not part of the unlock event's name.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Level:Start:5", "Level:Win:5", "Level:Next:5", "Level:Retry:5",
                                                  "Rating:Rated", "Rating:Later", "Interstitial:ShowSucceeded:EndLevel",
                                                  "Interstitial:Closed:EndLevel", "Interstitial:Failed:5:Revive",
                                                  "Shop:RandomUnlock:Rex"}));
}

TEST_F(Analytics, TheRandomUnlockHookSubscribesOnceOnTheFirstLoadOfMain) {
    // Loading a scene with another name must not subscribe the hook. The two loads of Main after
    // it must leave a single subscription, or each unlock would be reported twice.
    engine::SceneManager::sceneLoaded().Invoke(engine::World::Get().CreateScene("Boot", 0));
    EXPECT_FALSE(analytics->SubscribedToRandomUnlocks());
    LoadMain();
    LoadMain();
    EXPECT_TRUE(analytics->SubscribedToRandomUnlocks());
    EXPECT_EQ(currency->GemsUsedForShopRandomUnlock.size(), 1u);
}

TEST_F(Analytics, TearDownInEitherOrderLeavesNoSubscriptionAndNothingBroken) {
    // The first pass uses the world made by the fixture and ends with TearDown, which leaves the
    // analytics reference empty. The second pass sees that and calls SetUp again.
    for (bool managersFirst : {true, false}) {
        SCOPED_TRACE(managersFirst ? "managers die first" : "analytics dies first");
        if (!analytics) {
            SetUp();  // a fresh world for the second order
        }
        LoadMain();
        // The count is taken after Main has loaded and before anything is destroyed, so any later
        // growth comes from a listener that was left behind.
        const size_t before = Events().size();
        if (managersFirst) {
            engine::Object::Destroy(managers);
            Step();
            engine::Object::Destroy(analytics->gameObject());
            Step();
        } else {
            engine::Object::Destroy(analytics->gameObject());
            Step();
            // The managers are still alive in this order, so their events can be inspected
            // directly. In the other order they are gone and only the file can show a leftover.
            EXPECT_TRUE(interstitials->OnInterstitialAdShowSucceeded.empty());
            EXPECT_TRUE(interstitials->OnInterstitialAdClosed.empty());
            EXPECT_TRUE(interstitials->OnInterstitialAdShowFailed.empty());
            EXPECT_TRUE(currency->GemsUsedForShopRandomUnlock.empty());
            engine::Object::Destroy(managers);
            Step();
        }
        // The events are members of the fixture and outlive both objects, so raising them would
        // call any listener that failed to unsubscribe.
        RaiseEverything();
        EXPECT_EQ(Events().size(), before) << "nothing is listening any more";
        TearDown();
    }
    SetUp();  // the fixture's own TearDown follows
}
