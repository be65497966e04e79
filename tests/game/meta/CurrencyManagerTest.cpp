/*
 * Checks how money is credited and debited, and how the counter's send duration follows. GiveMoney
 * changes the balance at once and writes its duration to a shared value; with a completion, a
 * delayed call later runs it and restores the earlier duration. One completion can be pending at a
 * time, so a new credit first finishes the old one. The tests move time forward with Step and Run,
 * and the last two cover spending through the gallery's events, which needs a subscription first.
 */
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/EconomyManager.h"
#include "game/meta/GalleryEvents.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/loop/SceneManager.h"

using namespace game;
using meta_testing::MakeInt;
using meta_testing::UniqueName;

namespace {
// The fixture owns the two value assets, and the manager is handed plain pointers to them.
class Currency : public meta_testing::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A new name per test keeps its value assets apart from those of other tests.
        std::string n = UniqueName("Money");
        money = MakeInt(n);
        sendDuration = std::make_unique<FloatScriptableData>();
        sendDuration->name = n + "SendDuration";
        sendDuration->m_editorValue = 9.f;  // what the counter had before any credit
        sendDuration->Enable();
        manager = engine::GameObject::Create("currency")->AddComponent<CurrencyManager>();
        manager->currency = money.get();
        manager->giveMoneySendDuration = sendDuration.get();
        Step();  // Start binds the balance
    }
    int Balance() const { return money->Value(); }
    float Duration() const { return sendDuration->Value(); }

    std::unique_ptr<IntScriptableData> money;
    std::unique_ptr<FloatScriptableData> sendDuration;
    CurrencyManager* manager = nullptr;
};

// A routine host for GiveMoneyAsync.
class Waiter : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(Waiter)
    bool done = false;
    // done turns true only after the awaited call has ended, so it shows when the routine was
    // resumed.
    engine::Routine Wait(CurrencyManager* m, int amount) {
        co_await m->GiveMoneyAsync(amount, 0.5f, "Level", "Lose");
        done = true;
    }
};
}  // namespace

// The balance is saved under "Total Money", not under the unique name the fixture gave the asset.
TEST_F(Currency, StartBindsTheBalanceToTotalMoney) {
    EXPECT_TRUE(engine::Debug::HistoryContains("Init currency manager", engine::LogType::Log));
    manager->GiveMoney(250, 0);
    EXPECT_EQ(SaveData::GetInt("Total Money"), 250);
}

TEST_F(Currency, CreditsAndDebitsWithoutCompletionKeepTheirDuration) {
    manager->GiveMoney(300, 1.5f);
    EXPECT_EQ(Balance(), 300);
    EXPECT_FLOAT_EQ(Duration(), 1.5f);
    // A debit is a negative credit through the same method: 300 - 120 leaves 180, and its duration
    // replaces the earlier one.
    manager->GiveMoney(-120, 0.25f);
    EXPECT_EQ(Balance(), 180);
    EXPECT_FLOAT_EQ(Duration(), 0.25f);
    Run(2.0);
    EXPECT_FLOAT_EQ(Duration(), 0.25f) << "nothing restores a credit without completion";
    EXPECT_FALSE(manager->HasPendingCompletion());
    // 180 - 500 would be -320; the balance is held at 0 and a warning is logged.
    manager->GiveMoney(-500, 0.f);
    EXPECT_EQ(Balance(), 0) << "an overdrawn debit stops at zero (callers still check affordability)";
    EXPECT_TRUE(engine::Debug::HistoryContains("exceeds the balance", engine::LogType::Warning));
}

// The inputs are 64-bit and reach both limits, where a plain addition would overflow before it
// could be clamped. A balance already out of range is also corrected by an amount of 0: -5 becomes
// 0 and 2147483648 becomes the maximum.
TEST(CurrencyArithmetic, SaturatesAtBothEndsWithoutOverflow) {
    constexpr std::int64_t kMax = CurrencyManager::kMaxBalance;
    struct Case {
        std::int64_t balance, amount, expected;
    };
    const Case cases[] = {
        {64, INT32_MAX, kMax},
        {kMax, 1, kMax},
        {kMax, INT64_MAX, kMax},
        {0, -1, 0},
        {10, INT64_MIN, 0},
        {INT64_MIN, INT64_MIN, 0},
        {INT64_MAX, INT64_MAX, kMax},
        {100, -40, 60},
        {-5, 0, 0},
        {2147483648LL, 0, kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrencyManager::SaturatedBalance(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
}

TEST_F(Currency, ACompletionRunsAfterItsDurationAndRestoresTheSendDuration) {
    int completed = 0;
    manager->GiveMoney(100, 1.f, [&] { ++completed; });
    EXPECT_EQ(Balance(), 100) << "the balance changes at once; the counter animates";
    EXPECT_FLOAT_EQ(Duration(), 1.f);
    // The two runs stop at 0.9 s and 1.1 s, on either side of the 1 s duration.
    Run(0.9);
    EXPECT_EQ(completed, 0);
    Run(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(Duration(), 9.f);
    EXPECT_FALSE(manager->HasPendingCompletion());
}

// The first completion is due at 1.0 s and the second credit comes at 0.3 s, so its own completion
// is due at 2.3 s. The checks at 1.3 s and 2.4 s fall after each of these moments.
TEST_F(Currency, ASecondCreditForcesThePendingCompletionFirst) {
    std::vector<std::string> order;
    manager->GiveMoney(100, 1.f, [&] { order.push_back("first"); });
    Run(0.3);
    manager->GiveMoney(50, 2.f, [&] { order.push_back("second"); });
    EXPECT_EQ(order, (std::vector<std::string>{"first"})) << "the first completion runs at the second credit";
    EXPECT_FLOAT_EQ(Duration(), 2.f);
    Run(1.0);
    EXPECT_EQ(order.size(), 1u) << "the first delayed call was cancelled, not run twice";
    Run(1.1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // Finishing the first credit restores 9 before the second takes note of the value to return
    // to; otherwise 1 would be left here.
    EXPECT_FLOAT_EQ(Duration(), 9.f) << "back to the value before the first credit";
    EXPECT_EQ(Balance(), 150);
}

// The debit has no completion, so its 0.5 stays and becomes the value that the next credit returns
// to, in place of the fixture's 9.
TEST_F(Currency, ADebitWithoutCompletionSetsTheDurationLaterCreditsRestore) {
    manager->GiveMoney(10, 0.f);
    manager->GiveMoney(-10, 0.5f);
    // The completion passed is null, yet the delayed call is still scheduled, since it also
    // restores the duration.
    manager->GiveMoney(40, 1.f, "Offline", "IdleIncome", nullptr);
    EXPECT_FLOAT_EQ(Duration(), 1.f);
    EXPECT_TRUE(manager->HasPendingCompletion()) << "the source form always schedules a completion";
    Run(1.1);
    EXPECT_FLOAT_EQ(Duration(), 0.5f);
    EXPECT_EQ(Balance(), 40);
}

TEST_F(Currency, GiveMoneyAsyncEndsWhenTheCompletionHasRun) {
    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    // The routine runs up to its first wait straight away, so the balance has already changed on
    // the next line.
    waiter->StartCoroutine(waiter->Wait(manager, 75));
    EXPECT_EQ(Balance(), 75);
    // 0.4 s is short of the 0.5 s duration, and the further 0.2 s passes it.
    Run(0.4);
    EXPECT_FALSE(waiter->done);
    Run(0.2);
    EXPECT_TRUE(waiter->done);

    // A later credit forces the completion, and the waiting routine ends with it.
    auto* early = engine::GameObject::Create("early")->AddComponent<Waiter>();
    early->StartCoroutine(early->Wait(manager, 5));
    manager->GiveMoney(1, 0.f);
    // The forced completion ends the wait, and one step is allowed for the routine to go on.
    Step();
    EXPECT_TRUE(early->done);
}

TEST_F(Currency, ARandomUnlockWhileTheGalleryIsOpenSpendsItsCost) {
    manager->GiveMoney(1000, 0.f);
    std::vector<int> spent;
    manager->GemsUsedForShopRandomUnlock.Add(engine::Callback<MyUnlockableAsset*, int>::Lambda(
        this, 1, [&](MyUnlockableAsset*, int cost) { spent.push_back(cost); }));
    CharacterType item;
    item.name = "Kong";
    // The first event comes before the gallery is opened and must cost nothing.
    GalleryEvents::ItemRandomUnlocked().Invoke(&item, 300);
    EXPECT_EQ(Balance(), 1000) << "not listening while the gallery is closed";
    manager->OnGalleryOpened();
    // Opening twice must not subscribe twice, or the next unlock would cost 600 and leave 400. A
    // single close then ends the listening.
    manager->OnGalleryOpened();
    GalleryEvents::ItemRandomUnlocked().Invoke(&item, 300);
    EXPECT_EQ(Balance(), 700);
    EXPECT_FLOAT_EQ(Duration(), 0.5f);
    EXPECT_EQ(spent, (std::vector<int>{300}));
    manager->OnGalleryClosed();
    GalleryEvents::ItemRandomUnlocked().Invoke(&item, 300);
    EXPECT_EQ(Balance(), 700);
}

TEST_F(Currency, TheEconomyHookListensToTheGalleryFromTheFirstMainScene) {
    EconomyManager* economy = EconomyManager::Instance();
    ASSERT_NE(economy, nullptr);
    // The fixture's own scene is not "Main", so loading it must not start the subscription.
    engine::SceneManager::sceneLoaded().Invoke(scene);  // "Test"
    EXPECT_FALSE(economy->IsListeningToGallery());
    engine::Scene* main = engine::World::Get().CreateScene("Main", 1);
    engine::SceneManager::sceneLoaded().Invoke(main);
    EXPECT_TRUE(economy->IsListeningToGallery());
    // Counted after the first subscription, so a repeated load has to leave the number as it is
    // and destroying the manager has to lower it by one.
    size_t listeners = GalleryEvents::ItemRandomUnlocked().size();
    engine::SceneManager::sceneLoaded().Invoke(main);
    EXPECT_EQ(GalleryEvents::ItemRandomUnlocked().size(), listeners) << "only the first load subscribes";
    engine::Object::Destroy(economy->gameObject());
    // The destruction takes effect during the step, so the listeners are counted after it.
    Step();
    EXPECT_EQ(GalleryEvents::ItemRandomUnlocked().size(), listeners - 1) << "unsubscribed when destroyed";
}
