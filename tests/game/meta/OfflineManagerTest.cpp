/*
 * Tests the gems earned while the game is closed: full hours since the stored close time, capped
 * at 24, times an hourly rate. The fixture replaces the wall clock with a variable, so a test
 * moves time by changing now and sets the close time relative to it. GiveReward turns both into an
 * amount and a taken flag; pause, focus and quit notifications drive the same logic as in a
 * running game. The flag steers what follows: an open offer keeps its close time, a claimed one
 * gets a new one at the next trip to the background.
 */
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/OfflineManager.h"
#include "game/meta/WallClock.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "support/ExpectLogged.h"

using namespace game;
using meta_testing::MakeInt;
using meta_testing::UniqueName;

namespace {
// A tick is 100 nanoseconds, so an hour is 36,000,000,000 ticks, too many for 32 bits.
constexpr std::int64_t kHour = 3600 * WallClock::kTicksPerSecond;
// 2024-03-01 12:00 UTC.
constexpr std::int64_t kNoon = 638448048000000000;

class Offline : public meta_testing::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The lambda reads now on each call, so changing the member moves the clock at once.
        WallClock::SetSource([this] { return now; });
        std::string n = UniqueName("Offline");
        rate = MakeInt(n + "Rate", 20);
        gems = MakeInt(n + "GemsToGive", 0);
        level = MakeInt(n + "Level", 5);
        taken = std::make_unique<BoolScriptableData>();
        taken->name = n + "Taken";
        taken->Enable();
        ready = std::make_unique<ScriptableEvent<>>();
        ready->name = n + "Ready";
        auto* go = engine::GameObject::Create("offline");
        // The object is inactive while the component is added and wired, so whatever the manager
        // does on activation finds its references already set.
        go->SetActive(false);
        manager = go->AddComponent<OfflineManager>();
        manager->offlineGems = rate.get();
        manager->gemsToGive = gems.get();
        manager->offlineGemsTaken = taken.get();
        manager->currentLevel = level.get();
        manager->onReady = ready.get();
        go->SetActive(true);
    }
    void TearDown() override {
        // The source captures this fixture, so it must be dropped before the fixture is destroyed;
        // an empty source brings back the real clock.
        WallClock::SetSource({});
        StoreFixture::TearDown();
    }
    // Accepts fractions, and a negative number puts the close time in the future.
    void ClosedAgo(double hours) { manager->SetAppClosedTicks(now - static_cast<std::int64_t>(hours * kHour)); }
    static bool Logged(const std::string& line) { return engine::Debug::HistoryContains(line, engine::LogType::Log); }

    std::int64_t now = kNoon;
    std::unique_ptr<IntScriptableData> rate, gems, level;
    std::unique_ptr<BoolScriptableData> taken;
    std::unique_ptr<ScriptableEvent<>> ready;
    OfflineManager* manager = nullptr;
};
}  // namespace

TEST_F(Offline, OffersFullHoursUpToTheCap) {
    // The rate is 20 gems an hour. 5.5 hours count as 5 and give 100; 30 hours are capped at 24
    // and give 480. When there is nothing to offer, the flag is set to taken.
    struct Case {
        double hoursClosed;
        int gems;
        bool taken;
        const char* log;
    } cases[] = {
        {59.0 / 60.0, 0, true, "Less than 1 hour has passed, no offline gems given"},
        {5.5, 100, false, "Offline gems to give: 100 (20 gems/h)"},
        {30, 480, false, "Offline gems to give: 480 (20 gems/h)"},
        {-2, 0, true, "Less than 1 hour has passed, no offline gems given"},  // a close time in the future
    };
    for (const Case& k : cases) {
        // Two cases expect the same line, so without clearing, the last one could pass on the line
        // left by the first.
        engine::Debug::ClearHistory();
        // The flag must be reopened for each case, because the previous one may have set it and a
        // taken offer gives nothing.
        taken->SetValue(false);
        ClosedAgo(k.hoursClosed);
        manager->GiveReward();
        EXPECT_EQ(gems->Value(), k.gems) << k.hoursClosed << " h";
        EXPECT_EQ(taken->Value(), k.taken) << k.hoursClosed << " h";
        EXPECT_TRUE(Logged(k.log)) << k.hoursClosed << " h";
    }
    ClosedAgo(5.5);
    // The seconds keep the half hour that the hour count drops: 5.5 * 3600 = 19800.
    EXPECT_DOUBLE_EQ(manager->SecondsSinceAppClosed(), 19800.0);
    taken->SetValue(false);
    manager->GiveReward();
    EXPECT_TRUE(Logged("Elapsed hours since last close: 5 (19800 seconds), clamped to 24"));
    ClosedAgo(30);
    // ElapsedHours already includes the cap, so 30 hours read as 24.
    EXPECT_EQ(manager->ElapsedHours(), 24);
}

TEST_F(Offline, SecondsAreRoundedToOneDecimal) {
    manager->SetAppClosedTicks(now - 12'345'678);  // 1.2345678 s
    EXPECT_DOUBLE_EQ(manager->SecondsSinceAppClosed(), 1.2);
    // This is 1.275 seconds. Cutting off digits would give 1.2, so the result of 1.3 shows real
    // rounding.
    manager->SetAppClosedTicks(now - 12'750'000);
    EXPECT_DOUBLE_EQ(manager->SecondsSinceAppClosed(), 1.3);
}

TEST_F(Offline, NoOfferBelowTheMinimumLevel) {
    // The player build's minimum level number is 3; levels are counted from 0.
    struct Case {
        int level;
        // The stored level 2 is the third level and just reaches the minimum: 3 hours * 20 = 60
        // gems. Level 1 is the second and gets nothing.
        int gems;
    } cases[] = {{1, 0}, {2, 60}};
    for (const Case& k : cases) {
        engine::Debug::ClearHistory();
        taken->SetValue(false);
        // A leftover amount, so that the expected 0 proves the method clears it and does not
        // merely leave it alone.
        gems->SetValue(7);
        level->SetValue(k.level);
        ClosedAgo(3);
        manager->GiveReward();
        EXPECT_EQ(gems->Value(), k.gems) << "level " << k.level;
        // Below the minimum level the line about elapsed hours must not appear either.
        EXPECT_EQ(Logged("Elapsed hours since last close"), k.gems > 0) << "level " << k.level;
    }
}

TEST_F(Offline, ATakenOfferGivesNothingUntilTheNextBackground) {
    ClosedAgo(3);
    taken->SetValue(true);
    // The 60 stands for an amount from before the claim. GiveReward has to wipe it, or the same
    // gems could be claimed again.
    gems->SetValue(60);
    manager->GiveReward();
    EXPECT_EQ(gems->Value(), 0);
}

TEST_F(Offline, AMissingCloseTimeMeansNoOfflineTime) {
    ASSERT_FALSE(SaveData::HasKey(OfflineManager::kAppClosedTicksKey));
    // With no stored time the getter answers with the current time, so zero hours have passed. A
    // fallback of 0 would look like centuries away and pay the full cap.
    EXPECT_EQ(manager->AppClosedTicks(), now);
    ready->Invoke();  // the start-up signal computes the first offer
    EXPECT_EQ(gems->Value(), 0);
    EXPECT_TRUE(taken->Value());
}

TEST_F(Offline, AnUnclaimedOfferKeepsItsCloseTimeAndGrowsWhileInTheBackground) {
    ClosedAgo(2);
    const std::int64_t closed = manager->AppClosedTicks();
    manager->GiveReward();
    ASSERT_EQ(gems->Value(), 40);
    engine::Application::NotifyPause(true);  // to the background with the offer unclaimed
    EXPECT_EQ(manager->AppClosedTicks(), closed) << "the pending offer keeps the older close time";
    // The close time is still the original one, so this makes 3 hours in total and the offer is
    // recomputed as 3 * 20 = 60, not 40 plus a separate 60.
    now += kHour;
    engine::Application::NotifyPause(false);
    EXPECT_EQ(gems->Value(), 60) << "one more hour of income";
    EXPECT_FALSE(taken->Value());

    // Claimed (as the popup does), then away for 90 minutes: a fresh close time counts.
    taken->SetValue(true);
    gems->SetValue(0);
    engine::Application::NotifyFocus(false);
    EXPECT_EQ(manager->AppClosedTicks(), now);
    // Going to the background reopens the flag; otherwise the return would find a taken offer and
    // give nothing.
    EXPECT_FALSE(taken->Value());
    // 90 minutes contain one full hour, so 20 gems.
    now += kHour * 3 / 2;
    engine::Application::NotifyFocus(true);
    EXPECT_EQ(gems->Value(), 20);
}

TEST_F(Offline, PauseAndFocusLossTogetherCountAsOneTripToTheBackground) {
    ClosedAgo(2);
    manager->GiveReward();
    taken->SetValue(true);  // claimed
    gems->SetValue(0);
    // Focus loss comes first and fixes the close time; the pause an hour later belongs to the same
    // trip.
    engine::Application::NotifyFocus(false);
    const std::int64_t closed = now;
    now += kHour;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(manager->AppClosedTicks(), closed) << "the second report of the same trip changes nothing";
    now += kHour;
    engine::Application::NotifyPause(false);
    engine::Application::NotifyFocus(true);
    // Two hours since the focus loss give 40. Had the pause stored its own time, one hour and 20
    // gems would be left. Both return signals have fired by now, and the amount is not doubled.
    EXPECT_EQ(gems->Value(), 40);
}

TEST_F(Offline, QuittingStoresTheCloseTime) {
    // Moves the clock off its start value, so the stored time must have been read at the moment of
    // quitting.
    now += 5;
    engine::Application::NotifyQuit();
    EXPECT_EQ(SaveData::GetLong(OfflineManager::kAppClosedTicksKey, 0), now);
}

TEST_F(Offline, TicksCountFromTheCommonEpoch) {
    // kNoon lies between the two bounds, so with the fixture's source still in place the checks
    // would pass without touching the real clock.
    WallClock::SetSource({});
    // 2020-01-01 and 2100-01-01 bound any machine this runs on.
    EXPECT_GT(WallClock::NowTicks(), 637134336000000000);
    EXPECT_LT(WallClock::NowTicks(), 662380992000000000);
}

// The subtraction now - closed does not fit in 64 bits for the earliest tick, and 24 hours at the
// largest rate do not fit in 32. The first must end at the 24-hour cap, 480 gems, the second at
// INT32_MAX. A negative rate would give 3 * -50 = -150 and is held at 0.
TEST_F(Offline, HostileCloseTimesAndRatesNeitherOverflowNorPayNegative) {
    struct Case {
        const char* what;
        std::int64_t closedTicks;
        int rate;
        int gems;
    } cases[] = {
        {"the earliest tick", INT64_MIN, 20, 480},
        {"the latest tick (a clock set back)", INT64_MAX, 20, 0},
        {"a negative tick", -1, 20, 480},
        {"the largest rate", kNoon - 30 * kHour, INT32_MAX, INT32_MAX},
        {"a negative rate", kNoon - 3 * kHour, -50, 0},
    };
    for (const Case& k : cases) {
        taken->SetValue(false);
        rate->SetValue(k.rate);
        manager->SetAppClosedTicks(k.closedTicks);
        manager->GiveReward();
        EXPECT_EQ(gems->Value(), k.gems) << k.what;
    }
    SaveData::SetString(OfflineManager::kAppClosedTicksKey, "1e999");
    // Has to exist before GiveReward runs, since it counts the error lines logged from here on.
    testing_support::ExpectLogged unreadable(testing_support::ExpectLogged::kErrors,
                                             "Stored value of 'AppClosedTicks' is not a whole number ('1e999')");
    taken->SetValue(false);
    manager->GiveReward();
    EXPECT_EQ(gems->Value(), 0) << "an unreadable close time reads as now";
    EXPECT_EQ(unreadable.count(), 1);
}
