/*
 * Follows an amount from the call that sends it to the landing of its icons: they burst out around
 * the sender, the money is credited as they turn towards the counter, and on landing they are
 * reported to the caller and go back to the pool. The fixture builds the currency manager, a
 * canvas with wallet, counter icon and sender, and steps once so that they are ready. The tests
 * then let time pass in slices and look at money, icons and callbacks between the phases.
 */
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/UISendToWallet.h"
#include "game/meta/Wallet.h"
#include "platform/core/Templates.h"
#include "platform/loop/Time.h"
#include "platform/pool/Pool.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObjects.h"

using namespace game;
using meta_testing::MakeInt;
using meta_testing::UniqueName;

namespace {
class Sending : public meta_testing::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        money = MakeInt(UniqueName("Money"));
        sendDuration = std::make_unique<FloatScriptableData>();
        sendDuration->name = UniqueName("SendDuration");
        // The authored duration is set before Enable. Sending changes this value for the length of
        // the flight, and 0.5 is the number that must come back afterwards.
        sendDuration->m_editorValue = 0.5f;
        sendDuration->Enable();
        currency = engine::GameObject::Create("currency")->AddComponent<CurrencyManager>();
        currency->currency = money.get();
        currency->giveMoneySendDuration = sendDuration.get();

        // A new name for every test, since the registration is not undone here; a template of its
        // own also keeps the pool counts apart from those of other tests.
        std::string iconName = UniqueName("GemIcon");
        engine::Templates::Register(iconName, [] {
            auto* g = engine::GameObject::Create("GemIcon");
            g->AddComponent<engine::RectTransform>();
            g->AddComponent<engine::Image>();
            return g;
        });
        iconTemplate = engine::Templates::Get(iconName);
        auto* canvas = engine::CreateCanvas();
        auto* walletRect = engine::CreateUIObject("Wallet", canvas->transform());
        wallet = walletRect->gameObject()->AddComponent<Wallet>();
        wallet->currencyTemplate = iconTemplate;
        // Anchored in the top right corner while the reward sits in the middle, so the icons have
        // a distance to fly. It hangs on the canvas and not on the wallet, which keeps it out of
        // FlyingIcons.
        counterIcon = engine::CreateUIObject("CounterIcon", canvas->transform(), {1, 1}, {60, 60}, {-60, -60});
        wallet->currencyIcon = counterIcon;
        auto* origin = engine::CreateUIObject("Reward", canvas->transform(), {0.5f, 0.5f}, {100, 100});
        sender = origin->gameObject()->AddComponent<UISendToWallet>();
        Step();
    }
    // Icons are children of the wallet and are switched off when they go back to the pool, so the
    // active children are the ones still under way.
    std::vector<engine::GameObject*> FlyingIcons() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : wallet->transform()->children())
            if (child->gameObject()->activeSelf()) out.push_back(child->gameObject());
        return out;
    }

    std::unique_ptr<IntScriptableData> money;
    std::unique_ptr<FloatScriptableData> sendDuration;
    CurrencyManager* currency = nullptr;
    engine::GameObject* iconTemplate = nullptr;
    Wallet* wallet = nullptr;
    engine::RectTransform* counterIcon = nullptr;
    UISendToWallet* sender = nullptr;
};

class AsyncSender : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(AsyncSender)
    bool done = false;
    // The flag is set after the awaited send has ended, which lets a test see from outside when
    // that happens.
    engine::Routine Run(UISendToWallet* s, int amount) {
        co_await s->SendAsync(amount, "Level", "Level 3", nullptr);
        done = true;
    }
};
}  // namespace

TEST_F(Sending, TwoHundredFiftyGemsShowAHundredIconsAndCreditTwoHundredFifty) {
    int arrived = 0;
    const engine::Vector3 start = sender->transform()->position();
    sender->Send(250, "Level", "Level 3", [&] { ++arrived; });
    auto icons = FlyingIcons();
    // The number of icons is capped while the amount is not: 10 gems show 10 icons in a later
    // test, 250 show 100, and the full 250 is still credited.
    ASSERT_EQ(icons.size(), 100u);
    EXPECT_EQ(engine::Pool::SpawnedCount(iconTemplate), 100);
    for (auto* icon : icons)
        EXPECT_LT(glm::distance(icon->transform()->position(), start), 1e-3f) << "all start together";

    Run(0.4);
    EXPECT_EQ(money->Value(), 0) << "nothing is credited during the burst";
    // The time is now 0.55 s, so the credit must fall between 0.4 s and here.
    Run(0.15);
    EXPECT_EQ(money->Value(), 250) << "credited when the icons start flying to the counter";
    EXPECT_FLOAT_EQ(sendDuration->Value(), 1.f) << "the counter counts over the flight";
    EXPECT_EQ(arrived, 0);
    for (auto* icon : FlyingIcons())
        EXPECT_LE(glm::distance(icon->transform()->position(), start), 200.f * 1.2f) << "burst within the radius";

    Run(1.1);
    // The callback runs once per icon, so it counts 100 and neither 1 nor 250.
    EXPECT_EQ(arrived, 100) << "the caller hears of every icon";
    EXPECT_TRUE(FlyingIcons().empty());
    EXPECT_EQ(engine::Pool::DespawnedCount(iconTemplate), 100) << "icons go back to the pool";
    EXPECT_FLOAT_EQ(sendDuration->Value(), 0.5f) << "restored once the counter has counted";
    EXPECT_EQ(money->Value(), 250);
}

TEST_F(Sending, IconsArriveOnTheCounterIcon) {
    std::vector<engine::Vector3> arrivals;
    sender->Send(3, "Shop", "MoreGems", nullptr);
    auto icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 3u);
    for (int frame = 0; frame < 120 && arrivals.size() < 3; ++frame) {
        std::vector<engine::Vector3> before;
        // Positions are noted before the step, because an icon that lands during it is switched
        // off and handed back to the pool.
        for (auto* icon : icons) before.push_back(icon->transform()->position());
        Step();
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i] && !icons[i]->activeSelf()) {
                arrivals.push_back(before[i]);
                // Cleared so that an icon that has landed is counted once.
                icons[i] = nullptr;
            }
    }
    ASSERT_EQ(arrivals.size(), 3u);
    const engine::Vector3 target = counterIcon->transform()->position();
    for (auto& p : arrivals)
        EXPECT_LT(glm::distance(p, target), 40.f) << "the last frames before landing are near the counter";
}

TEST_F(Sending, TheCreditWaitsOnRealTime) {
    engine::Time::SetTimeScale(0.f);
    sender->Send(10, "Level", "Level 1", nullptr);
    Run(0.6);
    EXPECT_EQ(money->Value(), 10) << "a paused game still credits";
    EXPECT_EQ(FlyingIcons().size(), 10u) << "while the icons wait for game time";
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(Sending, SendAsyncEndsWhenTheFirstIconArrives) {
    auto* host = engine::GameObject::Create("host")->AddComponent<AsyncSender>();
    host->StartCoroutine(host->Run(sender, 40));
    // Together with the later 0.2 s this places the first landing between 1.4 s and 1.6 s, well
    // after the credit.
    Run(1.4);
    EXPECT_FALSE(host->done);
    EXPECT_EQ(money->Value(), 40);
    Run(0.2);
    EXPECT_TRUE(host->done);

    auto* empty = engine::GameObject::Create("empty")->AddComponent<AsyncSender>();
    empty->StartCoroutine(empty->Run(sender, 0));
    // No step is run before this check, so the coroutine must finish within StartCoroutine itself.
    EXPECT_TRUE(empty->done) << "nothing to send: no icon would ever arrive";
}

TEST_F(Sending, TheCreditSurvivesTheSenderBeingHidden) {
    sender->Send(30, "Shop", "MoreGems", nullptr);
    // Hidden at once, before the credit is due at about half a second, so the credit can't depend
    // on the sender staying active.
    sender->gameObject()->SetActive(false);
    Run(0.6);
    EXPECT_EQ(money->Value(), 30);
}
