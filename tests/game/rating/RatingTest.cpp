// The game's rating panel (prompt levels, once per level, until rated, its keys, events and log
// lines) and the publisher's star prompt (its gates, postponement, opt-out, per-version rating,
// clamped stars and the store page for good ratings).
#include <gtest/gtest.h>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/WallClock.h"
#include "game/persistence/SaveData.h"
#include "game/rating/INativePopup.h"
#include "game/rating/RatingPopup.h"
#include "game/rating/RatingPopupView.h"
#include "game/rating/UIRatePopup.h"
#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/sdk/StorePage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIObjects.h"
#include "support/EngineFixture.h"
#include "support/ExpectLogged.h"
#include "support/TempDir.h"

using namespace game;

namespace {
// One counter serves every base name, so successive calls might give "CurrentLevel_1" and then
// "LevelOver_2". No name repeats within the program, even when the same test fixture is built
// again.
std::string Unique(const std::string& base) {
    static int n = 0;
    return base + "_" + std::to_string(++n);
}

// Fixture with its own settings file, level value and events for each test. StarPrompt builds on
// it, so TearDown also restores the static popup, version and network state which that fixture's
// tests replace.
class Rating : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SettingsStore::Open(dir.File("settings.db"));
        // Logged() counts lines in the history, so lines from earlier tests must be gone.
        engine::Debug::ClearHistory();
        level.name = Unique("CurrentLevel");
        level.Enable();
        beat.name = Unique("LevelOver");
        levelEnd.name = Unique("LevelEnd");
        rated.name = Unique("OnGameRated");
        later.name = Unique("OnGameRatingLater");
        // The owner and the number identify the callback. TearDown removes it with the same pair
        // and a null function, so the two numbers must stay in step there.
        rated.AddOnInvoked(engine::Callback<int>::Lambda(this, 1, [this](int n) { ratedWith.push_back(n); }));
        later.AddOnInvoked(engine::Callback<int>::Lambda(this, 2, [this](int n) { laterWith.push_back(n); }));
        engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    void TearDown() override {
        rated.RemoveOnInvoked(engine::Callback<int>::Lambda(this, 1, nullptr));
        later.RemoveOnInvoked(engine::Callback<int>::Lambda(this, 2, nullptr));
        EngineFixture::TearDown();
        engine::SettingsStore::Close();
        RatingPopup::NativePopup() = std::make_shared<AndroidNativePopup>();
        RatingPopup::AppVersion() = engine::Application::version();
        engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    UIRatePopup* Panel() {
        // Built once on first use and then reused. It is left inactive with its events set, so the
        // panel does not wake before ShowAt turns it on.
        if (!panel) {
            auto* g = engine::GameObject::Create("RatePopup");
            g->SetActive(false);
            panel = g->AddComponent<UIRatePopup>();
            panel->currentLevel = &level;
            panel->onBeatLevel = &beat;
            panel->onLevelEnd = &levelEnd;
            panel->onGameRated = &rated;
            panel->onRatingLater = &later;
        }
        return panel.get();
    }
    // The panel shown on the title of the 1-based level `n`; true when it stayed up.
    bool ShowAt(int n) {
        // The level is stored from 0, so level 6 is stored as 5.
        level.SetValue(n - 1);
        UIRatePopup* p = Panel();
        // Switched off first, because a panel that is still up would not notice being activated
        // again. The panel decides as it is enabled and hides itself when no prompt is due.
        p->gameObject()->SetActive(false);
        p->gameObject()->SetActive(true);
        return p->gameObject()->activeSelf();
    }
    static int Logged(const std::string& text) {
        int count = 0;
        // Adds one for each line holding the text, even if the text occurs in it twice.
        for (auto& [type, line] : engine::Debug::History()) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    testing_support::TempDir dir;
    IntScriptableData level;
    BoolScriptableEvent beat;
    ScriptableEvent<> levelEnd;
    IntScriptableEvent rated, later;
    // The numbers passed with the two events, in the order they came.
    std::vector<int> ratedWith, laterWith;
    engine::Ref<UIRatePopup> panel;
};
}  // namespace

// Prompts are due at level 6 and then at 16, 26, 36 and so on. Of the seven levels tried, four
// qualify, which gives the presented count of 4.
TEST_F(Rating, ThePanelComesOnTheSixthLevelThenEveryTenthOncePerLevelUntilRated) {
    struct Case {
        int level;
        bool shown;
    };
    for (Case c : {Case{5, false}, Case{6, true}, Case{7, false}, Case{15, false}, Case{16, true}, Case{26, true},
                   Case{36, true}}) {
        EXPECT_EQ(ShowAt(c.level), c.shown) << "level " << c.level;
        // Ends the level, which allows the next prompt. Without it the once-per-level rule would
        // also block the levels that follow.
        levelEnd.Invoke();
    }
    EXPECT_EQ(SaveData::GetInt("Rating_Presented_Count"), 4);

    // The level end above makes 16 count as a fresh visit, so the panel shows and the count goes
    // to 5. The repeat has no level end in between and is refused.
    EXPECT_TRUE(ShowAt(16));
    EXPECT_FALSE(ShowAt(16)) << "shown once per level";
    EXPECT_EQ(SaveData::GetInt("Rating_Presented_Count"), 5) << "a second showing does not count";
    levelEnd.Invoke();

    EXPECT_TRUE(ShowAt(26));
    // The page count is compared with its value just before the call, so pages opened earlier do
    // not matter.
    const int pagesBefore = engine::StorePage::OpenCount();
    Panel()->Rate();
    EXPECT_EQ(engine::StorePage::OpenCount(), pagesBefore + 1) << "the store page of this application";
    EXPECT_EQ(engine::StorePage::lastUrl(), engine::StorePage::UrlFor(engine::Application::identifier()));
    EXPECT_TRUE(SaveData::GetBool("Rating_GameRated"));
    // Matches the number of showings so far: four in the loop, one more at 16 and one at 26.
    EXPECT_EQ(ratedWith, std::vector<int>{6});
    EXPECT_EQ(Logged("Game rated"), 1);
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    // Level 26 as it is stored, counted from 0.
    EXPECT_EQ(SaveData::GetInt("Rating_Dismissed_Level"), 25);
    levelEnd.Invoke();
    // All of these are prompt levels, so only the stored rating can be what keeps the panel away.
    for (int n : {6, 16, 26, 36, 46}) EXPECT_FALSE(ShowAt(n)) << "never after rating, level " << n;
}

// Neither choice marks the game as rated, so the panel stays available. Later carries 1, in step
// with the single showing before it.
TEST_F(Rating, LaterClosesAndAFailedStorePageLeavesThePromptForTheNextPromptLevel) {
    ASSERT_TRUE(ShowAt(6));
    Panel()->Later();
    EXPECT_EQ(laterWith, std::vector<int>{1});
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    levelEnd.Invoke();

    ASSERT_TRUE(ShowAt(16));
    Panel()->_popup = std::make_shared<AndroidNativePopup>();  // reports that nothing was confirmed
    // Declared before Rate() so that the error it logs is an expected one.
    testing_support::ExpectLogged failed(testing_support::ExpectLogged::kErrors, "Failed to rate the game");
    Panel()->Rate();
    EXPECT_EQ(Logged("Failed to rate the game"), 1);
    EXPECT_FALSE(SaveData::GetBool("Rating_GameRated"));
    EXPECT_TRUE(ratedWith.empty());
    levelEnd.Invoke();
    EXPECT_TRUE(ShowAt(26)) << "it comes back";
}

// The preparation happens one level early: winning level 5 gets the page ready for the prompt at
// 6. The counts add up over the cases: winning 6 leads to 7 and adds nothing, losing 15 adds
// nothing, and winning 15 makes it 2.
TEST_F(Rating, WinningTheLevelBeforeAPromptLevelPreparesTheStorePage) {
    // The panel has to be enabled once before it hears the level-over event. It goes on hearing it
    // while hidden.
    ShowAt(1);  // woken (and hidden again: no prompt there)
    struct Case {
        int level;
        bool won;
        int inits;
    };
    for (Case c : {Case{5, true, 1}, Case{6, true, 1}, Case{15, false, 1}, Case{15, true, 2}}) {
        level.SetValue(c.level - 1);
        beat.Invoke(c.won);
        EXPECT_EQ(Logged("Init rating popup"), c.inits) << "won level " << c.level << (c.won ? "" : " (lost)");
    }
}

namespace {
// Adds a star prompt built by hand, a store popup that records its calls and a clock the tests
// control. The view reports a rating to the prompt through OnRate, and the prompt passes it on to
// the recorded events.
class StarPrompt : public Rating {
protected:
    void SetUp() override {
        Rating::SetUp();
        canvas = engine::CreateCanvas("UI");
        auto* host = engine::CreateUIObject("Prompt", canvas->transform());
        // The prompt sits on this same object and wakes only after the view, limits and listeners
        // are connected.
        host->gameObject()->SetActive(false);
        view = host->gameObject()->AddComponent<RatingPopupView>();
        view->panel = engine::CreateUIObject("Panel", host->transform())->gameObject();
        view->panel->SetActive(false);
        for (int i = 0; i < 5; ++i) {
            auto* star = engine::CreateUIObject("Star", view->panel->transform())->gameObject();
            star->AddComponent<engine::Image>();
            auto* toggle = star->AddComponent<engine::Toggle>();
            // Clears the star without raising its change event, so the view does not take it for a
            // choice by the player.
            toggle->SetIsOnWithoutNotify(false);
            view->stars.push_back(toggle);
        }
        auto* rate = engine::CreateUIObject("Rate", view->panel->transform())->gameObject();
        rate->AddComponent<engine::Image>();
        view->rateButton = rate->AddComponent<engine::Button>();
        prompt = host->gameObject()->AddComponent<RatingPopup>();
        prompt->ratingPopupView = view;
        // With this limit, 4 and 5 stars go on to the store page and 1 to 3 do not.
        prompt->minRatingToPublish = 4;
        prompt->postPoneTimeInHours = 48;
        view->OnRate.Add(prompt.get(), &RatingPopup::Rate);
        prompt->onInGameRated.AddListener([this](int stars) { given.push_back(stars); });
        prompt->onNativeFlowCompleted.AddListener([this] { ++flowsEnded; });
        host->gameObject()->SetActive(true);
        store = std::make_shared<Recorder>();
        // Set after the prompt is already active, so the prompt has to read this when it opens the
        // store, not when it wakes.
        RatingPopup::NativePopup() = store;
        WallClock::SetSource([this] { return now; });
    }
    void TearDown() override {
        // The clock source captures this fixture, so it must be removed before the fixture goes
        // away.
        WallClock::SetSource({});
        Rating::TearDown();
    }
    // Confirms immediately, so the whole store flow is finished by the time Rate() returns.
    struct Recorder : INativePopup {
        int shown = 0;
        void Show(std::function<void(bool)> done) override {
            ++shown;
            done(true);
        }
        void Init(const std::string&) override {}
    };
    bool Visible() const { return view->panel->activeSelf(); }
    // Beyond the session minimum (120 s) and, with earlier launches, the total one (240 s).
    void PlayLongEnough() {
        // The 130 s of this session pass the first minimum. Together with the 200 s stored for
        // earlier launches they make 330 s, which passes the second.
        Run(130, 0.25);
        SaveData::SetFloat(RatingPopup::kCumulatedPlayTimeKey, 200.f);
    }

    engine::Canvas* canvas = nullptr;
    engine::Ref<RatingPopupView> view;
    engine::Ref<RatingPopup> prompt;
    std::shared_ptr<Recorder> store;
    std::vector<int> given;
    int flowsEnded = 0;
    // The time in clock ticks. It moves only when a test adds to it; running frames does not
    // advance it.
    std::int64_t now = 638000000000000000;
};
}  // namespace

// The two play-time limits are tried first, one after the other. With only the 130 s of this
// session the total is still below 240 s, so the prompt stays away until the stored time is added.
TEST_F(StarPrompt, EveryGateKeepsThePromptAway) {
    EXPECT_FALSE(RatingPopup::TryShow()) << "too little play time in this session";
    PlayLongEnough();
    SaveData::SetFloat(RatingPopup::kCumulatedPlayTimeKey, 0.f);
    EXPECT_FALSE(RatingPopup::TryShow()) << "too little play time in total";
    SaveData::SetFloat(RatingPopup::kCumulatedPlayTimeKey, 200.f);
    struct Gate {
        const char* what;
        std::function<void()> close, open;
    };
    const std::int64_t hour = WallClock::SecondsToTicks(3600);
    // Each entry has one action that blocks the prompt and one that lifts the block. The
    // postponement is lifted by moving its end one tick into the past.
    std::vector<Gate> gates = {
        {"no network", [] { engine::Application::internetReachability = engine::NetworkReachability::NotReachable; },
         [] {
             engine::Application::internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
         }},
        {"postponed", [&] { SaveData::SetString(RatingPopup::kPostponedTimeKey, std::to_string(now + hour)); },
         [&] { SaveData::SetString(RatingPopup::kPostponedTimeKey, std::to_string(now - 1)); }},
        {"opted out", [] { SaveData::SetInt(RatingPopup::kOptedOutKey, 1); },
         [] { SaveData::SetInt(RatingPopup::kOptedOutKey, 0); }},
        {"rated", [] { SaveData::SetInt(RatingPopup::kRatedKey, 1); },
         [] { SaveData::SetInt(RatingPopup::kRatedKey, 0); }},
    };
    for (auto& gate : gates) {
        // Only one gate is closed at a time and the others stay open, so a refusal can come only
        // from the one named. Opening it again must be enough to allow the prompt.
        gate.close();
        EXPECT_FALSE(prompt->CanShowPopup()) << gate.what;
        gate.open();
        EXPECT_TRUE(prompt->CanShowPopup()) << "after " << gate.what;
    }
    SaveData::SetString(RatingPopup::kPostponedTimeKey, "12ab");
    EXPECT_TRUE(prompt->CanShowPopup()) << "an unreadable postponement postpones nothing";
    // Left until last because it really opens the prompt; the checks before it only ask whether it
    // could be shown.
    EXPECT_TRUE(RatingPopup::TryShow());
    EXPECT_TRUE(Visible());
}

// Later sets an end time 48 hours ahead. After 47 hours the prompt is still held back; two more
// hours make 49 and it can return.
TEST_F(StarPrompt, LaterPostponesByTheAuthoredHoursAndNeverOptsOut) {
    PlayLongEnough();
    ASSERT_TRUE(RatingPopup::TryShow());
    prompt->Later();
    EXPECT_FALSE(Visible());
    now += WallClock::SecondsToTicks(47 * 3600.0);
    EXPECT_TRUE(RatingPopup::Postponed());
    now += WallClock::SecondsToTicks(2 * 3600.0);
    EXPECT_FALSE(RatingPopup::Postponed()) << "48 hours later";
    ASSERT_TRUE(RatingPopup::TryShow());
    // Closes the prompt for good. The postponement has already run out here, so the refusal that
    // follows comes from opting out.
    prompt->Never();
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(RatingPopup::TryShow());
}

TEST_F(StarPrompt, StarsGoToTheStorePageOnlyWhenGoodAndCountPerVersionWhenAskedAgain) {
    PlayLongEnough();
    ASSERT_TRUE(RatingPopup::TryShow());
    // The index counts from 0, so 1 is the second star. Choosing it lights stars 0 and 1, which
    // the view reports as a rating of 2.
    view->OnAnyStarSelected(true, 1);  // two stars
    for (int i = 0; i < 5; ++i) EXPECT_EQ(view->stars[static_cast<size_t>(i)]->isOn(), i <= 1) << "star " << i;
    view->OnRateButtonClicked();
    EXPECT_EQ(given, std::vector<int>{2});
    EXPECT_EQ(store->shown, 0) << "below the minimum: no store page";
    // The flow ends even when the store page is skipped, so whoever waits for it is not left
    // hanging.
    EXPECT_EQ(flowsEnded, 1);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(prompt->Rated()) << "the rating still counts";

    // Called directly with more stars than exist. The stored value becomes 5, which is at least
    // the minimum of 4, so this time the store page opens.
    prompt->Rate(7);
    EXPECT_EQ(SaveData::GetInt(RatingPopup::kRatedValueKey), 5) << "clamped";
    EXPECT_EQ(store->shown, 1) << "good ratings go on to the store page";
    EXPECT_EQ(flowsEnded, 2);

    // With the version unchanged the rating still holds. Only when this option is set and the
    // version differs from the one rated does the prompt become available again.
    prompt->askAgainAfterUpdate = true;
    EXPECT_TRUE(prompt->Rated());
    RatingPopup::AppVersion() = "99.0";
    EXPECT_FALSE(prompt->Rated()) << "a rating counts for the version it was made in";
    EXPECT_TRUE(prompt->CanShowPopup());
}

// Pressing the button with no star chosen counts as one star, so a rating of 0 never goes out.
TEST_F(StarPrompt, NoStarTouchedRatesOneAndASecondPromptIsRefused) {
    view->OnRateButtonClicked();
    EXPECT_EQ(given, std::vector<int>{1});
    testing_support::ExpectLogged twice(testing_support::ExpectLogged::kErrors, "RatingPopup twice in the scene");
    auto* other = engine::GameObject::Create("Second");
    other->AddComponent<RatingPopup>();
    // The frame gives the second prompt its start-up, where it finds the first already registered,
    // logs one error and leaves Instance() unchanged.
    Step();
    EXPECT_EQ(RatingPopup::Instance(), prompt.get());
    EXPECT_EQ(twice.count(), 1);
}
