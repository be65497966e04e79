// The title's meta widgets: upgrade cards (buy order, free and video paths, one purchase per
// frame), the free-damage introduction, the offline gems popup (once per absence, also across a
// crash), the start-bigger offer, the settings sheet and the one-time button.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "UiTestSupport.h"
#include "game/ads/NativeAdManger.h"
#include "game/ads/PlumboRewardedVideoService.h"
#include "game/meta/IncrementalDataEvent.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/IncrementalParams.h"
#include "game/meta/OfflineManager.h"
#include "game/meta/WallClock.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/persistence/SaveData.h"
#include "game/ui/UIButtonOneTime.h"
#include "game/ui/UIIdleUpgradesIntroduction.h"
#include "game/ui/UIIncrementalButton.h"
#include "game/ui/UIIncrementalPanel.h"
#include "game/ui/UIOfflineGemsPopup.h"
#include "game/ui/UISetting.h"
#include "game/ui/UIStartBiggerButton.h"
#include "platform/core/Assets.h"
#include "platform/core/Templates.h"
#include "platform/loop/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

using namespace game;
using ui_testing::MakeData;
using ui_testing::MakeEvent;
using ui_testing::Unique;

namespace {
// One upgrade with everything it refers to. The data holds plain pointers to the step and the
// value, so both are declared before it and are destroyed after it.
struct Upgrade {
    explicit Upgrade(const std::string& base, int basePrice, int availability = 0) {
        std::string n = Unique(base);
        step = MakeData<IntScriptableData>(n + "Step", 0);
        value = MakeData<IntScriptableData>(n + "Value", 0);
        data.name = n;
        data.displayName = base;
        data.currentStep = step.get();
        data.value = value.get();
        data.baseValue = 20;
        data.basePrice = basePrice;
        data.availabilityLevel = availability;
        data.placement = "IdleUpgrade:" + base;
        data.isStepCustom = true;
        // With a base price of 20 this strategy gives 20 at step 0 and 22 at step 1, the amounts
        // that the purchase tests count with.
        data._priceStrategy = std::make_unique<MultiplyPriceByStepStrategy>();
        data.CustomValueStrategy = std::make_unique<MyIdleUpgradeIntValueStrategy>();
    }
    std::unique_ptr<IntScriptableData> step, value;
    IncrementalDataInt data;
};

// Shared ground for the title tests: a video service, the two purchase events with a text log,
// remote settings with idle upgrades switched on, and two upgrades at a base price of 20. The log
// stores the balance and step as they are when an event is raised, which lets a test check the
// order inside a purchase.
class TitleMeta : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* host = engine::GameObject::Create("RV");
        rv = host->AddComponent<PlumboRewardedVideoService>();
        bought = MakeEvent<IncrementalDataEvent>("OnIncrementalBought");
        withRv = MakeEvent<IncrementalDataEvent>("OnIncrementalUpgradedWithRv");
        bought->AddOnInvoked(engine::Callback<IncrementalDataBase*>::Lambda(this, 1, [this](IncrementalDataBase* u) {
            log.push_back("bought at " + std::to_string(Balance()) + " step " + std::to_string(u->CurrentStep()));
            // Runs while the purchase is still under way, before its debit. A test sets spendOnBuy
            // to take gems away at that very moment.
            if (spendOnBuy) money->SetValue(money->Value() - spendOnBuy);
        }));
        withRv->AddOnInvoked(engine::Callback<IncrementalDataBase*>::Lambda(this, 2, [this](IncrementalDataBase* u) {
            log.push_back("video step " + std::to_string(u->CurrentStep()));
        }));
        auto& registry = engine::AssetRegistry::Get();
        // The registry keeps its assets for the whole process, so the settings are added by
        // whichever test comes first and found by the later ones.
        if (!registry.Contains("Config/RemoteConfigParams"))
            registry.Add("Config/RemoteConfigParams", std::make_unique<RemoteConfigParams>());
        config = RemoteConfigParams::Instance();
        config->overrideEnableIdleUpgrades = config->enableIdleUpgrades = true;
        hp.data.Initialize();
        damage.data.Initialize();
        // Holds pointers into this fixture, in the order in which the panel is expected to show
        // its cards.
        params.incrementalValues = {&hp.data, &damage.data};
    }
    void TearDown() override {
        bought->RemoveOnInvoked(engine::Callback<IncrementalDataBase*>::Lambda(this, 1, nullptr));
        withRv->RemoveOnInvoked(engine::Callback<IncrementalDataBase*>::Lambda(this, 2, nullptr));
        UiFixture::TearDown();
        // The settings object is shared with later tests through the registry, so the switches go
        // back to off.
        config->overrideEnableIdleUpgrades = config->enableIdleUpgrades = false;
        config->overrideIdleIncomeRvMultiplier = false;
    }
    // A card as content builds it: the button, the texts and the three price faces.
    UIIncrementalButton* MakeCard(engine::Transform* parent, bool active = true) {
        auto* rect = engine::CreateUIObject("Card", parent, {0.5f, 0.5f}, {300, 300}, {0, 0});
        // Wired while inactive, so that the card first wakes with its texts, faces and events
        // assigned.
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<engine::Image>();
        auto* card = rect->gameObject()->AddComponent<UIIncrementalButton>();
        card->button = rect->gameObject()->AddComponent<engine::Button>();
        card->incrementalName = engine::CreateUIObject<engine::Text>("Name", rect->transform());
        card->incrementalValue = engine::CreateUIObject<engine::Text>("Value", rect->transform());
        card->incrementalNextIncrease = engine::CreateUIObject<engine::Text>("Next", rect->transform());
        card->incrementalPrice = engine::CreateUIObject<engine::Text>("Price", rect->transform());
        card->gemsPanel = engine::CreateUIObject("Gems", rect->transform())->gameObject();
        card->freeRvPanel = engine::CreateUIObject("Video", rect->transform())->gameObject();
        card->freeUpgradePanel = engine::CreateUIObject("Free", rect->transform())->gameObject();
        card->money = money.get();
        card->onIncrementalBought = bought.get();
        card->onIncrementalUpgradedWithRv = withRv.get();
        // A card meant as a template stays inactive. The panel makes its own cards from it.
        if (active) rect->gameObject()->SetActive(true);
        return card;
    }
    // Joins the names of the faces that are showing. Two at once would read "gemsvideo", so
    // comparing with a single name also proves that the other faces are hidden.
    static std::string Faces(UIIncrementalButton* c) {
        return std::string(c->gemsPanel->activeSelf() ? "gems" : "") + (c->freeRvPanel->activeSelf() ? "video" : "") +
               (c->freeUpgradePanel->activeSelf() ? "free" : "");
    }

    PlumboRewardedVideoService* rv = nullptr;
    std::unique_ptr<IncrementalDataEvent> bought, withRv;
    RemoteConfigParams* config = nullptr;
    std::vector<std::string> log;
    int spendOnBuy = 0;
    Upgrade hp{"playerHp", 20}, damage{"playerDamage", 20};
    IncrementalParams params;
};
}  // namespace

TEST_F(TitleMeta, ABuyRaisesTheEventThenPaysThePriceBeforeTheStepThenSteps) {
    auto* card = MakeCard(canvas->transform());
    card->SetIncremental(&damage.data);
    money->SetValue(50);
    EXPECT_EQ(card->incrementalName->text, "playerDamage");
    EXPECT_EQ(card->incrementalPrice->text, "20");
    EXPECT_EQ(Faces(card), "gems");
    // Traced with 50 gems: the event sees 50 and step 0, the debit leaves 30, and then the step
    // becomes 1.
    card->OnButtonClick();
    ASSERT_EQ(log, std::vector<std::string>{"bought at 50 step 0"}) << "the event comes before the debit and the step";
    EXPECT_EQ(Balance(), 30);
    EXPECT_EQ(damage.data.CurrentStep(), 1);
    EXPECT_EQ(card->incrementalPrice->text, "22") << "refreshed by the upgrade's update";
    EXPECT_EQ(card->incrementalValue->text, damage.data.GetFormattedValue());
    EXPECT_EQ(card->incrementalNextIncrease->text, damage.data.GetFormattedNextIncrease());

    // A card takes one purchase per frame, so a new frame has to begin before the next click can
    // buy.
    Step();
    money->SetValue(22);  // exactly the price
    card->OnButtonClick();
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(damage.data.CurrentStep(), 2);
}

TEST_F(TitleMeta, PricesShowThousandsSeparators) {
    Upgrade pricey("pricey", 1234567);
    // At step 0 the price equals the base price, so the separators are the only thing the caption
    // adds to the number.
    auto* card = MakeCard(canvas->transform());
    card->SetIncremental(&pricey.data);
    EXPECT_EQ(card->incrementalPrice->text, "1,234,567");
}

// The mended fault: two clicks in one frame (a double tap), or a balance that changes between
// the affordability check and the debit, never pay a step twice nor give one without its debit.
TEST_F(TitleMeta, OneFrameNeverPaysAStepTwiceNorGivesItWithoutTheDebit) {
    auto* card = MakeCard(canvas->transform());
    card->SetIncremental(&damage.data);
    money->SetValue(100);
    card->OnButtonClick();
    // The 80 gems left would pay for another step at 22, so it is the frame rule that stops this
    // click, not the balance.
    card->OnButtonClick();
    EXPECT_EQ(damage.data.CurrentStep(), 1) << "a double tap in one frame is one purchase";
    EXPECT_EQ(Balance(), 80);
    Step();
    card->OnButtonClick();
    EXPECT_EQ(damage.data.CurrentStep(), 2) << "the next frame buys again";
    EXPECT_EQ(Balance(), 58);

    Step();
    // The click passes the affordability check with 30 gems, then the listener takes 20 and leaves
    // 10. The debit must look at the balance again, fail, and leave the step at 2.
    money->SetValue(30);
    spendOnBuy = 20;  // a listener spends gems while the purchase runs
    card->OnButtonClick();
    EXPECT_EQ(damage.data.CurrentStep(), 2) << "no step without its debit";
    EXPECT_EQ(Balance(), 10) << "the other spending stands, nothing else was taken";
    EXPECT_GE(Balance(), 0);
}

TEST_F(TitleMeta, FreeAndVideoPaths) {
    auto* card = MakeCard(canvas->transform());
    card->SetIncremental(&damage.data);
    bool freeSeen = false;
    card->onFreeChanged.AddListener([&](bool v) { freeSeen = v; });
    // Below the price of 20, so a step can come about here only as a free one or through a video.
    money->SetValue(5);
    card->SetIsFree(true);
    EXPECT_TRUE(freeSeen);
    EXPECT_EQ(Faces(card), "free");
    card->OnButtonClick();
    EXPECT_EQ(damage.data.CurrentStep(), 1);
    EXPECT_EQ(Balance(), 5) << "a free step costs nothing";
    EXPECT_TRUE(log.empty()) << "and raises no purchase";
    card->SetIsFree(false);

    // Too few gems: the video face; the reward on this card's placement takes the step.
    EXPECT_EQ(Faces(card), "video");
    EXPECT_TRUE(card->button->interactable);
    // A new frame separates this click from the free one, as a card takes one purchase per frame.
    Step();
    card->OnButtonClick();
    // No frame runs between the click and this check: the reward comes back during the click
    // itself.
    EXPECT_EQ(damage.data.CurrentStep(), 2);
    EXPECT_EQ(Balance(), 5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "video step 2");

    // Another card's video does not step this one.
    card->OnRewardedVideoAdRewarded("IdleUpgrade:playerHp");
    EXPECT_EQ(damage.data.CurrentStep(), 2);

    // No video and too few gems: not clickable, still the video face.
    rv->SetRewardedVideoAdAvailable(false);
    EXPECT_FALSE(card->IsClickable());
    EXPECT_FALSE(card->button->interactable);
    EXPECT_EQ(Faces(card), "video");
}

TEST_F(TitleMeta, ThePanelBuildsOneCardPerAvailableUpgradeInOrder) {
    // Available from level index 2. At index 1 the panel has to leave it out of the three listed
    // upgrades, and at index 2 it has to add it at the end.
    Upgrade later("offlineGems", 20, 2);
    params.incrementalValues.push_back(&later.data);
    // The upgrade compares its availability with this value, so it needs the same level asset that
    // the test changes.
    later.data.currentLevel = currentLevel.get();
    auto* templ = MakeCard(nullptr, false)->gameObject();
    auto* rect = engine::CreateUIObject("Panel", canvas->transform());
    rect->gameObject()->SetActive(false);
    auto* panel = rect->gameObject()->AddComponent<UIIncrementalPanel>();
    panel->incrementalParams = &params;
    panel->buttonTemplate = templ;
    panel->root = rect->transform();
    int ready = 0;
    panel->onPanelReady.AddListener([&] { ++ready; });
    currentLevel->SetValue(1);
    rect->gameObject()->SetActive(true);
    ASSERT_EQ(panel->Buttons.size(), 2u) << "the offline upgrade comes at level index 2";
    EXPECT_EQ(panel->Buttons[0]->Incremental(), &hp.data);
    EXPECT_EQ(panel->Buttons[1]->Incremental(), &damage.data);
    EXPECT_EQ(ready, 1);
    currentLevel->SetValue(2);
    panel->Refresh();
    // The replaced cards leave the hierarchy with the next frame. Counting the children before it
    // could still include them.
    Step();
    EXPECT_EQ(panel->Buttons.size(), 3u);
    EXPECT_EQ(rect->transform()->children().size(), 3u) << "the old cards are gone";
    EXPECT_EQ(engine::World::Get().FindByName("Upgrade_" + later.data.name, false), panel->Buttons[2]->gameObject());
}

TEST_F(TitleMeta, TheIntroductionOffersTheFreeDamageStepOnTheSecondLevelOnce) {
    auto* templ = MakeCard(nullptr, false)->gameObject();
    auto showing = MakeData<BoolScriptableData>("IntroShowing", false);
    // Builds a whole title with the panel and the introduction as siblings under an inactive
    // parent. Activating the parent wakes them together, with the references between them already
    // set.
    auto build = [&](int level) {
        currentLevel->SetValue(level);
        auto* title = engine::CreateUIObject("Title", canvas->transform());
        title->gameObject()->SetActive(false);
        auto* rect = engine::CreateUIObject("Panel", title->transform());
        auto* panel = rect->gameObject()->AddComponent<UIIncrementalPanel>();
        panel->incrementalParams = &params;
        panel->buttonTemplate = templ;
        panel->root = rect->transform();
        auto* intro = engine::CreateUIObject("Intro", title->transform())
                          ->gameObject()
                          ->AddComponent<UIIdleUpgradesIntroduction>();
        intro->panel = panel;
        intro->damageUpgrade = &damage.data;
        intro->currentLevel = currentLevel.get();
        intro->introductionShowing = showing.get();
        title->gameObject()->SetActive(true);
        return intro;
    };
    struct Case {
        int level;
        bool shows;
    };
    // No row takes the free step, so the introduction has still not been used up when it is built
    // once more after the loop.
    for (Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        UIIdleUpgradesIntroduction* intro = build(c.level);
        EXPECT_EQ(intro->gameObject()->activeSelf(), c.shows) << "level index " << c.level;
        EXPECT_EQ(showing->Value(), c.shows);
        UIIncrementalButton* dmg = intro->DamageButton();
        ASSERT_NE(dmg, nullptr);
        EXPECT_EQ(dmg->IsFree(), c.shows);
        // Destroying the parent removes the panel and the introduction together, so that the next
        // build starts from an empty canvas.
        engine::Object::Destroy(intro->transform()->parent()->gameObject());
        Step();
    }
    UIIdleUpgradesIntroduction* intro = build(1);
    UIIncrementalButton* dmg = intro->DamageButton();
    damage.data.UpdateValue();  // a republished value is no purchase
    EXPECT_TRUE(intro->gameObject()->activeSelf());
    // With no gems at all, the step taken by the click below can only be the free one.
    money->SetValue(0);
    dmg->OnButtonClick();
    EXPECT_EQ(damage.data.CurrentStep(), 1);
    EXPECT_FALSE(dmg->IsFree());
    EXPECT_FALSE(intro->gameObject()->activeSelf()) << "taking the free step closes the introduction";
    EXPECT_FALSE(showing->Value());
    EXPECT_TRUE(SaveData::GetBool("FirstDamageUpgradeOffered", false));
    EXPECT_TRUE(log.empty()) << "the free step raised no purchase";
    UIIdleUpgradesIntroduction* again = build(1);
    EXPECT_FALSE(again->gameObject()->activeSelf()) << "never again, the flag persists";

    // Idle upgrades switched off remotely: no introduction, no panel.
    config->enableIdleUpgrades = false;
    // Clears the stored flag so that it cannot be what hides the introduction. The remote switch
    // is then the one reason left.
    SaveData::SetBool("FirstDamageUpgradeOffered", false);
    UIIdleUpgradesIntroduction* off = build(1);
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_FALSE(off->panel->gameObject()->activeSelf());
}

namespace {
// Adds the offline gems on top of the title fixture and replaces the wall clock with a variable,
// so that an absence of hours passes by adding to a number.
class Offline : public TitleMeta {
protected:
    void SetUp() override {
        TitleMeta::SetUp();
        toGive = MakeData<IntScriptableData>("OfflineGemsToGive", 0);
        taken = MakeData<BoolScriptableData>("OfflineGemsTaken", false);
        // The source reads the member on each call, so a change to now reaches the game without
        // setting the source again.
        WallClock::SetSource([this] { return now; });
    }
    void TearDown() override {
        // The source captures this fixture, so it is removed before the fixture is torn down.
        WallClock::SetSource({});
        TitleMeta::TearDown();
    }
    UIOfflineGemsPopup* Build() {
        auto* rect = engine::CreateUIObject("Offline", canvas->transform());
        rect->gameObject()->SetActive(false);
        auto* popup = rect->gameObject()->AddComponent<UIOfflineGemsPopup>();
        popup->rvButtonText = engine::CreateUIObject<engine::Text>("Caption", rect->transform());
        // Set before the popup wakes, because the popup takes its caption format from the text
        // that content wrote.
        popup->rvButtonText->text = "领取 {0}";
        popup->gemsToGive = toGive.get();
        popup->gemsTaken = taken.get();
        rect->gameObject()->SetActive(true);
        return popup;
    }
    std::int64_t now = 638000000000000000;
    std::unique_ptr<IntScriptableData> toGive;
    std::unique_ptr<BoolScriptableData> taken;
};
}  // namespace

TEST_F(Offline, HiddenAtZeroShownForAnOfferAndHiddenAfterTaking) {
    UIOfflineGemsPopup* popup = Build();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "nothing to give";
    // The popup answers to the value change itself: no frame runs before the next check.
    toGive->SetValue(40);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->rvButtonText->text, "领取 80") << "the authored format with the doubled amount";
    // A plain claim pays the 40 on offer. The 80 in the caption belongs to the video.
    popup->Claim();
    Step();
    EXPECT_EQ(Balance(), 40);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(taken->Value());
    EXPECT_EQ(toGive->Value(), 0);
    // Both ways of being paid are tried again, the plain one and the rewarded one, because each
    // could add to the balance on its own.
    popup->Claim();
    popup->OnRewarded();
    EXPECT_EQ(Balance(), 40) << "a second claim of the same offer pays nothing";
    popup->gameObject()->SetActive(true);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "taken: stays hidden";
    // An offer needs gems to give and a cleared taken flag. Clearing the flag alone is not enough,
    // as the amount was set to 0 by the claim.
    taken->SetValue(false);
    toGive->SetValue(20);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "new gems, not taken";
}

TEST_F(Offline, TheRewardedClaimPaysTheRemoteMultiple) {
    // The multiple from the settings counts while this override is on: 40 x 3 = 120, where the
    // test above got 80.
    config->overrideIdleIncomeRvMultiplier = true;
    config->idleIncomeRvMultiplier = 3;
    UIOfflineGemsPopup* popup = Build();
    toGive->SetValue(40);
    EXPECT_EQ(popup->rvButtonText->text, "领取 120");
    popup->ShowRewardedVideo();
    Step();
    EXPECT_EQ(Balance(), 120);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The mended fault: the payment and the end of the absence are one stored fact, so the absence
// an offer came from is never offered again once paid, even by a process that starts over.
TEST_F(Offline, AnAbsenceIsPaidOnceAlsoAfterARestart) {
    const std::int64_t hour = WallClock::SecondsToTicks(3600);
    // Six hours away at a rate of 20 an hour come to 6 x 20 = 120 gems, the amount expected once
    // the manager has run.
    SaveData::SetLong(OfflineManager::kAppClosedTicksKey, now - 6 * hour);
    auto rate = MakeData<IntScriptableData>("Rate", 20);
    auto ready = MakeEvent<ScriptableEvent<>>("Ready");
    auto makeManager = [&] {
        auto* g = engine::GameObject::Create("Offline");
        g->SetActive(false);
        auto* m = g->AddComponent<OfflineManager>();
        m->offlineGems = rate.get();
        m->gemsToGive = toGive.get();
        m->offlineGemsTaken = taken.get();
        m->onReady = ready.get();
        g->SetActive(true);
        return m;
    };
    currentLevel->SetValue(4);
    OfflineManager* manager = makeManager();
    UIOfflineGemsPopup* popup = Build();
    // Raises the ready event, on which the manager works out the absence and writes the gems to
    // give. The popup then opens through that value.
    ready->Invoke();
    ASSERT_EQ(toGive->Value(), 120);
    popup->Claim();
    EXPECT_EQ(Balance(), 120);

    // The game dies before it ever goes to the background; a new process starts on the same store.
    engine::SettingsStore::Close();
    // Opening the same file again leaves just what was written to it, which is how a fresh process
    // would find the store.
    engine::SettingsStore::Open(dir.File("settings.db"));
    EXPECT_EQ(SaveData::GetInt("Total Money", 0), 120) << "the payment was stored";
    // This flag lives in memory and would not survive a restart. It is cleared so that the stored
    // end of the absence alone has to prevent a second offer.
    taken->SetValue(false);
    // Two minutes at 20 an hour are worth about 0.67 of a gem, while the paid six hours would give
    // 120 again. A result of 0 tells the two apart.
    now += WallClock::SecondsToTicks(120);
    ready->Invoke();
    EXPECT_EQ(toGive->Value(), 0) << "the paid absence is over";
    engine::Object::Destroy(manager->gameObject());  // before the test's event goes
    Step();
}

// Both writes of a claim are one transaction: a process killed inside it keeps neither.
TEST_F(Offline, AKillInsideTheClaimKeepsNeitherTheGemsNorTheEndOfTheAbsence) {
    // A file of its own, so that emptying it and killing a writer leaves the fixture's store
    // untouched.
    const std::string path = dir.File("kill.db");
    // The second round lets the same writes finish. It shows that the zeros of the first come from
    // the kill and not from writes that do not work.
    for (bool killed : {true, false}) {
        engine::SettingsStore::Open(path);
        engine::SettingsStore::DeleteAll();
        // Closed before the fork, so that parent and child do not share one open store. The child
        // opens its own.
        engine::SettingsStore::Close();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::SettingsStore::Open(path);
            SaveData::WriteAtomically([&] {
                SaveData::SetInt("Total Money", 120);
                SaveData::SetLong(OfflineManager::kAppClosedTicksKey, 42);
                // Both values are already set here, but WriteAtomically has not returned. Ending
                // the process at this point leaves the transaction open, and neither value may be
                // found later.
                if (killed) _exit(9);
            });
            // _exit ends the child without running exit handlers or static destructors, and
            // without going on into the rest of the test run copied by the fork.
            _exit(0);
        }
        int status = 0;
        // The parent opens the file again only after the child has ended, so it reads the final
        // state.
        waitpid(child, &status, 0);
        engine::SettingsStore::Open(path);
        EXPECT_EQ(SaveData::GetInt("Total Money", 0), killed ? 0 : 120) << (killed ? "killed" : "completed");
        EXPECT_EQ(SaveData::GetLong(OfflineManager::kAppClosedTicksKey, 0), killed ? 0 : 42);
        engine::SettingsStore::Close();
    }
    // The fixture's own store was replaced by the rounds above, so it is opened again for the
    // teardown.
    engine::SettingsStore::Open(dir.File("settings.db"));
}

TEST_F(TitleMeta, StartBiggerShowsFromTheThirdLevelInTheFirstFormWhenTheVideoIsReady) {
    auto rewarded = MakeEvent<ScriptableEvent<>>("OnRVStartBiggerRewarded");
    int starts = 0;
    rewarded->AddOnInvoked(engine::Callback<>::Lambda(this, 7, [&] { ++starts; }));
    auto build = [&] {
        auto* rect = engine::CreateUIObject("StartBigger", canvas->transform());
        rect->gameObject()->SetActive(false);
        auto* b = rect->gameObject()->AddComponent<UIStartBiggerButton>();
        b->currentLevel = currentLevel.get();
        b->onRVStartBiggerRewarded = rewarded.get();
        rect->gameObject()->SetActive(true);
        return b;
    };
    struct Case {
        int levelIndex;
        bool ready, shown;
    };
    // Index 2 is the third level. The first two rows fail on the level although a video is ready,
    // and the last fails on the video although the level is high enough.
    for (Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, true}, Case{5, false, false}}) {
        currentLevel->SetValue(c.levelIndex);
        if (c.ready)
            bridge->SetReadyAll();
        else
            bridge->SetReadyNone();
        // Read straight after activation, so the button has to decide while it wakes whether to
        // stay visible.
        EXPECT_EQ(build()->gameObject()->activeSelf(), c.shown) << "level " << c.levelIndex + 1;
    }
    bridge->SetReadyAll();
    VideosWatchedAtOnce();
    currentLevel->SetValue(3);
    UIStartBiggerButton* b = build();
    ASSERT_TRUE(b->gameObject()->activeSelf());
    b->OnGetReward();
    Run(0.5);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "the reward hides the offer";
    // The handler refers to a local counter, so it has to come off before this function returns.
    rewarded->RemoveOnInvoked(engine::Callback<>::Lambda(this, 7, nullptr));
}

TEST_F(TitleMeta, TheSettingsSheetSwapsThePushViewForTheNativeAdAndKeepsTheComfortSwitches) {
    auto* host = engine::CreateUIObject("Settings", canvas->transform());
    host->gameObject()->SetActive(false);
    auto* sheet = host->gameObject()->AddComponent<UISetting>();
    sheet->OptionsContent = engine::CreateUIObject("Sheet", canvas->transform())->gameObject();
    sheet->steeringSensitivitySteps = {0.5f, 1.f, 2.f};
    host->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(sheet->OptionsContent->activeSelf());
    sheet->ShowOptions(true);
    // Showing a sheet that is already open must not count again: closePushPanel goes up per
    // showing, and the single hide below has to bring it back to 0.
    sheet->ShowOptions(true);
    EXPECT_TRUE(sheet->OptionsContent->activeSelf());
    EXPECT_EQ(ads->closePushPanel, 1) << "one close per showing";
    EXPECT_TRUE(ads->isOpenYs) << "the native ad shows under the sheet";
    sheet->ShowOptions(false);
    EXPECT_EQ(ads->closePushPanel, 0);
    EXPECT_FALSE(ads->isOpenYs);

    EXPECT_TRUE(PlayerPreferences::ScreenShakeOn());
    sheet->ToggleScreenShake();
    sheet->ToggleHitFlashes();
    // The first press reaches 2, the last of the three steps. The press after it goes past the end
    // of the list and returns to 0.5.
    sheet->NextSteeringSensitivity();
    EXPECT_FALSE(PlayerPreferences::ScreenShakeOn());
    EXPECT_FALSE(PlayerPreferences::HitFlashesOn());
    EXPECT_FLOAT_EQ(PlayerPreferences::SteeringSensitivity(), 2.f);
    sheet->NextSteeringSensitivity();
    EXPECT_FLOAT_EQ(PlayerPreferences::SteeringSensitivity(), 0.5f) << "wraps";
    // Closing and opening the store makes the values below come from the file.
    engine::SettingsStore::Close();
    engine::SettingsStore::Open(dir.File("settings.db"));
    EXPECT_FALSE(PlayerPreferences::ScreenShakeOn()) << "stored with the other settings";
    EXPECT_FLOAT_EQ(PlayerPreferences::SteeringSensitivity(), 0.5f);
    // Written directly to the store, past the sheet and its steps. The reading side has to hold
    // the value within its maximum, whatever was stored.
    SaveData::SetFloat(PlayerPreferences::kSteeringSensitivityKey, 1e9f);
    EXPECT_FLOAT_EQ(PlayerPreferences::SteeringSensitivity(), PlayerPreferences::kMaxSteeringSensitivity);
}

TEST_F(TitleMeta, AOneTimeButtonTakesOnePressPerShowing) {
    auto* rect = engine::CreateUIObject("Claim", canvas->transform(), {0.5f, 0.5f}, {300, 120}, {0, 0});
    rect->gameObject()->SetActive(false);
    rect->gameObject()->AddComponent<engine::Image>();
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    int presses = 0;
    button->onClick.AddListener([&] { ++presses; });
    // Sits on the same object as the button and limits that button's presses. The listener added
    // above counts what gets through.
    rect->gameObject()->AddComponent<UIButtonOneTime>();
    rect->gameObject()->SetActive(true);
    Step();
    Tap(button);
    Tap(button);
    EXPECT_EQ(presses, 1);
    // Hiding and showing again starts a new showing, which gives the button one more press and
    // brings the total to 2.
    rect->gameObject()->SetActive(false);
    rect->gameObject()->SetActive(true);
    Tap(button);
    EXPECT_EQ(presses, 2);
}
