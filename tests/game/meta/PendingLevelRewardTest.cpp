// A won level's gems are owed from the win until they are in the balance: paid once by the
// win screen's credit, or once at the next start when the app died in between.
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/PendingLevelReward.h"
#include "game/meta/UISendToWallet.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"
#include "support/ExpectLogged.h"

using namespace game;

namespace {
// Each test starts with a running currency manager on an empty store. Tests record a win, relaunch
// on the same store and compare the balance.
class PendingReward : public meta_testing::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        StartCurrency();
    }
    // The currency manager of a (new) main scene; its start pays what an earlier one owed.
    void StartCurrency() {
        // A new name per start means the value object brings nothing from the session before, so
        // the balance seen afterwards comes from the store.
        money = meta_testing::MakeInt(meta_testing::UniqueName("Money"));
        manager = engine::GameObject::Create("currency")->AddComponent<CurrencyManager>();
        // Assigned before the frame is run, because the manager's start already writes the
        // balance.
        manager->currency = money.get();
        Step();
    }
    // Restart comes first: it removes the old manager from the world before StartCurrency frees
    // the integer that manager points to.
    void Relaunch() {
        Restart();
        StartCurrency();
    }
    std::unique_ptr<IntScriptableData> money;
    CurrencyManager* manager = nullptr;
};
}  // namespace

TEST_F(PendingReward, AWinKilledBeforeItsPaymentIsPaidOnceAtTheNextStart) {
    manager->GiveMoney(100, 0.f);
    // Level index 3 was won, so the stored current level becomes 4, and the later log line names
    // level 4 as well.
    PendingLevelReward::RecordWin(3, 40);
    EXPECT_EQ(SaveData::GetInt("Current Level"), 4);
    EXPECT_TRUE(PendingLevelReward::IsPending());

    Relaunch();  // killed on the win screen
    // The saved 100 plus the 40 owed.
    EXPECT_EQ(money->Value(), 140);
    EXPECT_TRUE(engine::Debug::HistoryContains("Paid the reward of level 4 left pending by the last session: 40 gems",
                                               engine::LogType::Log));
    EXPECT_FALSE(PendingLevelReward::IsPending());

    Relaunch();
    EXPECT_EQ(money->Value(), 140) << "never twice";
    EXPECT_EQ(SaveData::GetInt("Current Level"), 4);
}

TEST_F(PendingReward, TheMultipliedAmountIsWhatIsOwedOnceTheVideoWasWatched) {
    PendingLevelReward::RecordWin(0, 12);
    // The new amount replaces the recorded 12, so the balance is 60 and not 72.
    PendingLevelReward::UpdateAmount(60, true);
    Relaunch();
    EXPECT_EQ(money->Value(), 60);
    EXPECT_TRUE(engine::Debug::HistoryContains("60 gems (multiplied)", engine::LogType::Log));
}

TEST_F(PendingReward, TheWinScreensCreditSettlesTheRecordSoARestartPaysNothing) {
    PendingLevelReward::RecordWin(1, 25);
    auto* sender = engine::GameObject::Create("sender")->AddComponent<UISendToWallet>();
    // Clear is handed over as the callback for the landed credit. Clearing at the time of sending
    // would lose the gems if the app died in between.
    sender->Send(25, "Level", "EndLevel", nullptr, &PendingLevelReward::Clear);
    EXPECT_TRUE(PendingLevelReward::IsPending()) << "owed until the credit lands";
    // Gives the transfer a second of game time to finish.
    Run(1.0);
    EXPECT_EQ(money->Value(), 25);
    EXPECT_FALSE(PendingLevelReward::IsPending());
    Relaunch();
    EXPECT_EQ(money->Value(), 25);
}

TEST_F(PendingReward, ADamagedRecordIsDroppedOrClampedNeverPaidAsADebit) {
    // Makes a valid record first, so that the amount alone is damaged and the reward still counts
    // as pending.
    PendingLevelReward::RecordWin(2, 10);
    SaveData::SetInt64(PendingLevelReward::kGemsKey, -500);
    testing_support::ExpectLogged negative(testing_support::ExpectLogged::kErrors,
                                           "Pending level reward -500 is out of range; paying 0");
    Relaunch();
    EXPECT_EQ(negative.count(), 1);
    EXPECT_EQ(money->Value(), 0);
    // The bad record is dropped after paying 0, so it is not reported again at later starts.
    EXPECT_FALSE(PendingLevelReward::IsPending());
    SaveData::SetString(PendingLevelReward::kGemsKey, "lots");
    Relaunch();
    EXPECT_EQ(money->Value(), 0);
    // Either outcome is accepted for text in place of a number: the key is gone, or it reads as 0.
    EXPECT_FALSE(SaveData::HasKey(PendingLevelReward::kGemsKey) && PendingLevelReward::PendingGems() != 0);
}

TEST_F(PendingReward, AStoredBalanceOutOfRangeIsMendedAtStart) {
    struct Case {
        // The first value is one above the largest 32-bit integer and is clamped to it; negative
        // ones become 0; 1234 is in range and stays.
        std::int64_t stored, expected;
    } cases[] = {{2147483648LL, 2147483647}, {-5, 0}, {INT64_MIN, 0}, {1234, 1234}};
    testing_support::ExpectLogged mended(
        testing_support::ExpectLogged::kErrors,
        testing_support::ExpectLogged::Pattern("^Stored gem balance -?[0-9]+ is out of range; it is now [0-9]+$"));
    for (const Case& c : cases) {
        SaveData::SetInt64(CurrencyManager::kTotalMoneyKey, c.stored);
        Relaunch();
        EXPECT_EQ(money->Value(), c.expected) << c.stored;
        // The mended balance must also be back in the store, or the next start would find the bad
        // one again.
        EXPECT_EQ(SaveData::GetInt64(CurrencyManager::kTotalMoneyKey), c.expected) << "rewritten";
        manager->GiveMoney(1, 0.f);
        // At the maximum, one more gem changes nothing instead of wrapping to a negative balance;
        // 1234 becomes 1235.
        EXPECT_EQ(money->Value(), c.expected == 2147483647 ? c.expected : c.expected + 1) << "saturates";
    }
    EXPECT_EQ(mended.count(), 3) << "one line for each balance out of range";
}
