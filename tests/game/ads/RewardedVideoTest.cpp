/*
 * Follows a rewarded video from the request to the reward, and checks how listeners and buttons
 * react to the service's state. Recorder turns each notification into a line of a shared journal,
 * so the order of events can be compared as plain text. A show without a delay runs through to its
 * close inside the call, which is why the journal is read right after it. The button tests reuse
 * the service fixture and mostly drive its availability and showing flags directly.
 */
#include <gtest/gtest.h>

#include "game/ads/AdPlacement.h"
#include "game/ads/PlumboRewardedVideoAnalytics.h"
#include "game/ads/PlumboRewardedVideoService.h"
#include "game/ads/RewardedVideoButton.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObjects.h"
#include "AdsFixture.h"
#include "support/ExpectLogged.h"

using namespace game;

namespace {
// Writes every notification it gets into a shared journal.
class Recorder : public IRewardedVideoListener {
public:
    // The journal is held by reference, so it must outlive the recorder. Several recorders can
    // write to one journal, which keeps the order between them.
    Recorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void OnRewardedVideoAdSuggested(const std::string& p) override { Note("suggested " + p); }
    void OnRewardedVideoAdStarted(const std::string& p) override { Note("started " + p); }
    void OnRewardedVideoAdClicked(const std::string& p) override { Note("clicked " + p); }
    void OnRewardedVideoAdRewarded(const std::string& p) override { Note("rewarded " + p); }
    void OnRewardedVideoAdClosed(const std::string& p) override { Note("closed " + p); }
    void OnRewardedVideoAdShowFailed(const std::string& p) override { Note("failed " + p); }
    void OnRewardedVideoAdShowingChanged(bool v) override { Note(std::string("showing ") + (v ? "on" : "off")); }
    void OnRewardedVideoAvailabilityChanged(bool v) override { Note(std::string("available ") + (v ? "on" : "off")); }

private:
    void Note(const std::string& what) { journal_.push_back(name_ + ": " + what); }
    std::string name_;
    std::vector<std::string>& journal_;
};

class RewardedVideos : public ads_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        service = engine::GameObject::Create("RV")->AddComponent<PlumboRewardedVideoService>();
    }
    PlumboRewardedVideoService* service = nullptr;
    std::vector<std::string> journal;
};
}  // namespace

TEST_F(RewardedVideos, TheServiceRegistersItselfAndStartsAvailable) {
    IRewardedVideoService* found = nullptr;
    // No frame has run since the component was added, so the service must register itself while it
    // is being added.
    ASSERT_TRUE(ServiceProvider<IRewardedVideoService>::TryGetValue(found));
    EXPECT_EQ(found, service);
    EXPECT_TRUE(service->isRewardedVideoAdAvailable());
    EXPECT_FALSE(service->isRewardedVideoAdShowing());
}

TEST_F(RewardedVideos, ListenersAreToldLastAddedFirstAndTheRewardComesBetweenRewardAndClose) {
    Recorder a("A", journal), b("B", journal);
    service->AddListener(&a);
    service->AddListener(&b);
    ASSERT_TRUE(service->ShowRewardedVideo("WatchSkinVideo:Lizard", [&] { journal.push_back("reward"); }));
    // B was added after A and therefore leads each pair. The reward callback runs once, after both
    // have heard of the reward and before either hears of the close. The showing flag is reported
    // as off last.
    const std::vector<std::string> expected{
        "B: showing on",
        "A: showing on",
        "B: started WatchSkinVideo:Lizard",
        "A: started WatchSkinVideo:Lizard",
        "B: rewarded WatchSkinVideo:Lizard",
        "A: rewarded WatchSkinVideo:Lizard",
        "reward",
        "B: closed WatchSkinVideo:Lizard",
        "A: closed WatchSkinVideo:Lizard",
        "B: showing off",
        "A: showing off",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(service->currentRewardedVideoAdPlacement(), "");
}

TEST_F(RewardedVideos, AShowWithoutACallbackStillTellsEveryStep) {
    Recorder a("A", journal);
    service->AddListener(&a);
    EXPECT_TRUE(service->ShowRewardedVideo("IdleUpgrade", nullptr));
    // The five entries are showing on, started, rewarded, closed and showing off. Passing no
    // callback drops none of them.
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(RewardedVideos, AShowRequestedDuringAShowIsRefused) {
    // The expectation is set up before the show, because the error is logged while
    // ShowRewardedVideo is still running.
    testing_support::ExpectLogged refused(testing_support::ExpectLogged::kErrors,
                                          "Can't display RV:inner now, there's another RV:outer showing.");
    // It starts as true so that the check below fails if the callback never runs, as well as when
    // the inner show is accepted.
    bool inner = true;
    // The reward callback runs before the close, so the outer video still counts as showing when
    // the inner one is requested.
    ASSERT_TRUE(service->ShowRewardedVideo("outer", [&] { inner = service->ShowRewardedVideo("inner", nullptr); }));
    EXPECT_FALSE(inner);
    EXPECT_EQ(refused.count(), 1);
}

TEST_F(RewardedVideos, OnlyChangesOfTheFlagsAreReported) {
    Recorder a("A", journal);
    service->AddListener(&a);
    service->SetRewardedVideoAdAvailable(true);
    EXPECT_TRUE(journal.empty()) << "already true since creation";
    service->SetRewardedVideoAdAvailable(false);
    // The second write of the same value must add nothing, which leaves one entry for the two
    // calls.
    service->SetRewardedVideoAdAvailable(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"A: available off"}));
}

TEST_F(RewardedVideos, TheAnalyticsListenerRegistersAndLeavesWithItsObject) {
    auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<PlumboRewardedVideoAnalytics>();
    Step();
    EXPECT_TRUE(analytics->registered());
    EXPECT_EQ(service->listenerCount(), 1u);
    engine::Object::Destroy(analytics->gameObject());
    Step();
    EXPECT_EQ(service->listenerCount(), 0u) << "unregistered when destroyed";
    // A full show after the removal must work without calling the destroyed listener.
    EXPECT_TRUE(service->ShowRewardedVideo("x", nullptr));
}

TEST(AdPlacement_, AnIndexOutsideTheListGivesNothing) {
    AdPlacementList list;
    list.list = {"IdleUpgrade:Strength", "IdleUpgrade:Income"};
    // With two entries, 0 and 1 are valid, 2 is one past the end and -1 lies before the start.
    // Both bad indexes give an empty string and no failure.
    const std::pair<int, std::string> cases[] = {
        {0, "IdleUpgrade:Strength"}, {1, "IdleUpgrade:Income"}, {2, ""}, {-1, ""}};
    for (auto& [index, expected] : cases) {
        AdPlacement p{&list, index};
        EXPECT_EQ(p.Value(), expected) << index;
        // The conversion to a string must agree with Value, also for the bad indexes.
        EXPECT_EQ(static_cast<std::string>(p), expected);
    }
    EXPECT_EQ(AdPlacement{}.Value(), "") << "no list";
}

namespace {
class RewardedButtons : public RewardedVideos {
protected:
    // Builds the button on an inactive object and activates it last, so that the placement and the
    // disable mode are in place before the button first reacts to the service. Without a parent it
    // creates a canvas of its own.
    RewardedVideoButton* MakeButton(RewardedVideoButton::ButtonDisableMode mode, engine::Transform* parent = nullptr) {
        if (!parent) parent = engine::CreateCanvas("Canvas")->transform();
        auto* rect = engine::CreateUIObject("Button", parent);
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<engine::Image>();
        auto* button = rect->gameObject()->AddComponent<RewardedVideoButton>();
        button->placement = "WatchSkinVideo:Gorilla";
        button->buttonDisableMode = mode;
        rect->gameObject()->SetActive(true);
        return button;
    }
    // The journal belongs to the base class, so it is built before the watcher takes a reference
    // to it and destroyed after the watcher.
    Recorder watcher{"W", journal};
    // Counts exact journal lines, so it depends on the watcher's name and on the placement set in
    // MakeButton. A test must add the watcher to the service first, or the result stays 0.
    int Suggestions() const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), "W: suggested WatchSkinVideo:Gorilla"));
    }
};
}  // namespace

TEST_F(RewardedButtons, AnInteractableButtonFollowsTheServiceAndSuggestsOnEachRise) {
    // The watcher is added before the button exists, so that it hears the button's first
    // suggestion.
    service->AddListener(&watcher);
    auto* button = MakeButton(RewardedVideoButton::ButtonDisableMode::SetInteractable);
    Step();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(Suggestions(), 1);
    // Writing the flag directly shows the button's reaction without playing a video. No step
    // follows, so the button must change within the call.
    service->SetRewardedVideoAdShowing(true);
    EXPECT_FALSE(button->interactable) << "not while a video shows";
    service->SetRewardedVideoAdShowing(false);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(Suggestions(), 2) << "one more suggestion when the offer comes back";
}

TEST_F(RewardedButtons, AClickShowsTheVideoAndRunsTheRewardList) {
    auto* button = MakeButton(RewardedVideoButton::ButtonDisableMode::SetInteractable);
    button->delay = 0.5f;
    int rewarded = 0;
    button->rewardedCallback().AddListener([&] { ++rewarded; });
    Step();
    button->OnButtonClicked();
    // The click switches the button off at once, although the reward is still half a second away.
    EXPECT_FALSE(button->interactable);
    // The delay is 0.5 s. After 0.4 s there is no reward yet, and after 0.4 + 0.2 = 0.6 s there is
    // exactly one.
    Run(0.4);
    EXPECT_EQ(rewarded, 0);
    Run(0.2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(button->interactable) << "the offer is back once the video closed";
}

TEST_F(RewardedButtons, AHidingButtonShowsOnceTheServiceIsThere) {
    auto* button = MakeButton(RewardedVideoButton::ButtonDisableMode::SetObjectActive);
    Step();
    EXPECT_TRUE(button->gameObject()->activeSelf()) << "a service exists, so the offer is shown";
    service->SetRewardedVideoAdAvailable(false);
    // A button in this mode switches off its own object. It must stay subscribed while inactive,
    // or the next availability change could not bring it back.
    EXPECT_FALSE(button->gameObject()->activeSelf());
    service->SetRewardedVideoAdAvailable(true);
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(RewardedButtons, WithoutAServiceTheButtonNeverOffers) {
    // The fixture has already created a service, so it has to be destroyed, with a step to finish
    // the job, before the button is built.
    engine::Object::Destroy(service->gameObject());
    Step();
    auto* button = MakeButton(RewardedVideoButton::ButtonDisableMode::SetInteractable);
    int rewarded = 0;
    button->rewardedCallback().AddListener([&] { ++rewarded; });
    Step();
    EXPECT_FALSE(button->interactable);
    // The handler is called directly even though the button is not interactable, and it must still
    // give no reward.
    button->OnButtonClicked();
    Run(0.1);
    EXPECT_EQ(rewarded, 0);
}
