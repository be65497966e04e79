/*
 * Runs a complete gallery screen, built by hand from small templates, against a made-up catalogue,
 * and checks paging, buying, video unlocks, the roulette and selection. The fixture assembles the
 * gallery while its host is inactive, activates it and opens it, so each test begins on the Land
 * tab. Tests act through tabs, button clicks or direct calls, then read the effect from panels,
 * balance, events and log lines. Prices are taken by the currency manager, not by the gallery, so
 * tests that expect a charge first connect the manager or tell it that the gallery is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UiTestSupport.h"
#include "game/foundation/GlobalDate.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/GalleryEvents.h"
#include "game/ui/SpriteLibrary.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIGalleryButton.h"
#include "game/ui/UIGalleryCategoryTab.h"
#include "game/ui/UIGalleryPage.h"
#include "game/ui/UIGalleryRandomUnlockButton.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/render/Material.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalPager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIObjects.h"

using namespace game;
using engine::Vector2;

namespace {

// A video service the test answers by hand.
class FakeVideos : public IRewardedVideoService {
public:
    // Changing this flag tells nobody, because the listener methods do nothing. A test has to
    // refresh the button itself afterwards.
    bool available = true;
    std::vector<std::string> suggested, shown;
    RewardCallback pending;
    bool isRewardedVideoAdAvailable() const override { return available; }
    bool isRewardedVideoAdShowing() const override { return false; }
    void AddListener(IRewardedVideoListener*) override {}
    void RemoveListener(IRewardedVideoListener*) override {}
    void InformAdVideoSuggested(const std::string& p) override { suggested.push_back(p); }
    // Keeps the callback instead of calling it, so a test can look at the state between showing
    // the video and earning the reward. It accepts the request whatever the available flag says.
    bool ShowRewardedVideo(const std::string& p, RewardCallback cb) override {
        shown.push_back(p);
        pending = std::move(cb);
        return true;
    }
    void Reward() {
        // The callback is moved out and the field cleared before the call. A callback that shows
        // another video can then store a new one without losing it, and a second Reward without a
        // new video does nothing.
        auto cb = std::move(pending);
        pending = nullptr;
        if (cb) cb();
    }
};

// Land (roulette): Common Starter (owned), Kong; Rare Rex; Epic Titan (3 videos).
// Water (roulette): Common Nessie (owned), Kraken, Jaws; Rare Shark.  Sky (roulette): Common only.
// Weapon (buy): Common Club (owned), Hammer 500; Rare Axe 1200, Trident (2 videos).
struct GalleryCatalogue {
    // The prefix goes into the rarity names and every data key, which keeps the progress saved by
    // one catalogue apart from that of another. The constructor stores addresses of its own
    // members in meta, so a catalogue must stay where it was built.
    GalleryCatalogue() : prefix(ui_testing::Unique("Gal")) {
        for (auto* r : {&common, &rare, &epic})
            r->name = prefix + (r == &common ? "_Common" : r == &rare ? "_Rare" : "_Epic");
        onItemUnlocked.name = prefix + "_onItemUnlocked";
        meta.onItemUnlocked = &onItemUnlocked;
        // The first number is the price an item takes from its rarity: Hammer is common and has no
        // price of its own, so it costs 500.
        meta.rarities = {{&common, {500, {0.8f, 0.8f, 0.8f, 1}, "Common"}},
                         {&rare, {1500, {0.2f, 0.6f, 1, 1}, "Rare"}},
                         {&epic, {3000, {0.7f, 0.3f, 1, 1}, "Epic"}}};
        // The last flag separates the roulette categories from Weapon, where items are bought
        // directly. The number before it gives the order 0 to 3.
        meta.unlockableTypes = {{UnlockableType::Land, {"陆地", {0.5f, 0.8f, 0.3f, 1}, 0, true}},
                                {UnlockableType::Water, {"海洋", {0.2f, 0.6f, 0.9f, 1}, 1, true}},
                                {UnlockableType::Sky, {"天空", {1, 0.7f, 0.2f, 1}, 2, true}},
                                {UnlockableType::Weapon, {"武器", {0.9f, 0.3f, 0.2f, 1}, 3, false}}};
        Add(UnlockableType::Land, "Starter", &common, AssetUnlockMode::Price, true);
        Add(UnlockableType::Land, "Kong", &common);
        Add(UnlockableType::Land, "Rex", &rare);
        Add(UnlockableType::Land, "Titan", &epic, AssetUnlockMode::RewardVideo, false, 3);
        Add(UnlockableType::Water, "Nessie", &common, AssetUnlockMode::Price, true);
        Add(UnlockableType::Water, "Kraken", &common);
        Add(UnlockableType::Water, "Jaws", &common);
        Add(UnlockableType::Water, "Shark", &rare, AssetUnlockMode::RewardVideo, false, 3);
        Add(UnlockableType::Sky, "Wyvern", &common, AssetUnlockMode::Price, true);
        Add(UnlockableType::Sky, "Phoenix", &common);
        Add(UnlockableType::Weapon, "Club", &common, AssetUnlockMode::Price, true);
        Add(UnlockableType::Weapon, "Hammer", &common);
        // Axe is rare and would cost 1500; the override makes its own price of 1200 count instead.
        Add(UnlockableType::Weapon, "Axe", &rare)->overrideRarityPrice = true;
        Item("Axe")->price = 1200;
        Add(UnlockableType::Weapon, "Trident", &rare, AssetUnlockMode::RewardVideo, false, 2);
        // The two numbers are the first spin's cost and the amount added after a spin: a common
        // spin costs 300, the next one 500. Epic and Weapon get no entry, matching the pages on
        // which the random button stays hidden.
        for (UnlockableType t : {UnlockableType::Land, UnlockableType::Water, UnlockableType::Sky})
            meta.randomUnlocks.push_back({t, {{&common, 300, 200, false}, {&rare, 900, 400, false}}});
        // The order matters, since SetUp hands these out by position. Each starts at 0, and the
        // first item added to each type is the one that is unlocked from the beginning.
        for (const char* n : {"Land", "Water", "Sky", "Weapon"})
            selections.push_back(ui_testing::MakeData<IntScriptableData>(prefix + "_Selected" + n, 0));
    }
    // Creates an item, files it under its type and returns a raw pointer, while the items vector
    // keeps ownership. The pointer stays valid as that vector grows, because only the unique_ptr
    // moves and not the item. Items keep the order of the calls within their type.
    MyUnlockableAsset* Add(UnlockableType type, const std::string& name, ItemRarity* rarity,
                           AssetUnlockMode mode = AssetUnlockMode::Price, bool always = false, int videos = 3) {
        auto item = std::make_unique<MyUnlockableAsset>();
        item->name = name;
        item->t_name = name;
        item->type = type;
        item->rarity = rarity;
        item->unlockMode = mode;
        item->isAlwaysUnlocked = always;
        item->rvCountToUnlock = videos;
        item->progression.dataKey = prefix + "_" + name + "_Progression";
        item->isUnlocked.dataKey = prefix + "_" + name + "_Unlocked";
        // Only video items get a key for the watched count; for priced items it stays as
        // constructed.
        if (mode == AssetUnlockMode::RewardVideo) item->watchedRv.dataKey = prefix + "_" + name + "_WatchedRv";
        std::vector<MyUnlockableAsset*>* list = nullptr;
        for (auto& [t, l] : meta.unlockables)
            if (t == type) list = &l;
        // First item of this type, so its list is made here. The pointer is good only until the
        // next emplace_back on meta.unlockables, which may move the lists, and is therefore used
        // at once.
        if (!list) list = &meta.unlockables.emplace_back(type, std::vector<MyUnlockableAsset*>{}).second;
        list->push_back(item.get());
        items.push_back(std::move(item));
        return items.back().get();
    }
    // Finds an item by its bare name across all types, so names must not repeat between
    // categories. An unknown name gives nullptr, which most callers here dereference without
    // asking.
    MyUnlockableAsset* Item(const std::string& name) {
        for (auto& i : items)
            if (i->name == name) return i.get();
        return nullptr;
    }

    // Members are destroyed in reverse order, so meta goes before the rarities, items and event it
    // points to.
    std::string prefix;
    ItemRarity common, rare, epic;
    std::vector<std::unique_ptr<MyUnlockableAsset>> items;
    UnlockableEvent onItemUnlocked;
    MetaAssets meta;
    std::vector<std::unique_ptr<IntScriptableData>> selections;  // land, water, sky, weapon
};

// The templates read the running test's balance when they are built.
IntScriptableData* gMoney = nullptr;
// Builders are plain functions without access to the fixture, so the running test's data reaches
// them through these two globals. SetUp writes both before it asks for a template.
IntScriptableData* gCurrentPage = nullptr;

// The toggle's graphic and the tab's on-image are the same object, so the toggle and the tab work
// on one picture.
engine::GameObject* BuildTestTab() {
    auto* root = engine::GameObject::Create("Tab");
    root->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    auto* tab = root->AddComponent<UIGalleryCategoryTab>();
    tab->label = engine::CreateUIObject<engine::Text>("Label", root->transform());
    tab->isOnImage = engine::CreateUIObject<engine::Image>("IsOn", root->transform());
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->graphic = tab->isOnImage.get();
    tab->toggle = toggle;
    return root;
}

// Builds an item button with the parts UIGalleryButton refers to. The balance pointer is copied
// from the global at build time, so a template left over from an earlier test would still point at
// that test's money.
engine::GameObject* BuildTestItem() {
    auto* root = engine::GameObject::Create("Item");
    root->AddComponent<engine::RectTransform>()->sizeDelta = {200, 200};
    root->AddComponent<engine::Image>();
    auto* item = root->AddComponent<UIGalleryButton>();
    item->characterImage = engine::CreateUIObject<engine::Image>("Portrait", root->transform());
    // Panels are added in index order because ShownPanel is compared with constants such as kPrice
    // and kSelected. They begin hidden, leaving it to the button to switch one on.
    for (int i = 0; i < UIGalleryButton::kPanelCount; ++i) {
        auto* panel = engine::CreateUIObject("Panel" + std::to_string(i), root->transform());
        panel->gameObject()->SetActive(false);
        item->pricePanels.emplace_back(panel->gameObject());
    }
    item->priceText = engine::CreateUIObject<engine::Text>("Price", root->transform());
    item->rvCountText = engine::CreateUIObject<engine::Text>("Videos", root->transform());
    auto* glow = engine::CreateUIObject("Highlight", root->transform());
    glow->gameObject()->SetActive(false);
    item->highlight = glow->gameObject();
    item->button = root->AddComponent<engine::Button>();
    item->money = gMoney;
    return root;
}

// Asks for the item template while building, so Test_GalleryItem must be registered before the
// first page is built. Four cells of 200 with three gaps of 20 take 860 of the 900 width, and two
// rows take 420 of the 500 height.
engine::GameObject* BuildTestPage() {
    auto* root = engine::GameObject::Create("Page");
    root->AddComponent<engine::RectTransform>()->sizeDelta = {900, 600};
    auto* page = root->AddComponent<UIGalleryPage>();
    page->rarityText = engine::CreateUIObject<engine::Text>("Rarity", root->transform());
    auto* items = engine::CreateUIObject("Items", root->transform(), {0.5f, 0.5f}, {900, 500});
    auto* grid = items->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 20};
    page->itemsRoot = items->transform();
    page->itemTemplate = engine::Templates::Get("Test_GalleryItem");
    page->galleryCurrentPage = gCurrentPage;
    return root;
}

// Holds the finished screen for the tests. Balance, currency manager and canvas come from the base
// fixture; the gallery gets plain pointers to the data and events owned here.
class GalleryScreen : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Registered before any gallery object exists, so buttons find the fake service from their
        // first frame on.
        ServiceProvider<IRewardedVideoService>::Set(&videos);
        currentPage = ui_testing::MakeData<IntScriptableData>("GalleryPage", 0);
        playing = ui_testing::MakeData<BoolScriptableData>("PlayingRoulette", false);
        bought = ui_testing::MakeEvent<UnlockableEvent>("OnItemBought");
        selectionChanged = ui_testing::MakeEvent<UnlockableEvent>("OnSelectionChanged");
        gMoney = money.get();
        gCurrentPage = currentPage.get();
        // Registrations outlive a single test, so they are made once per process and skipped by
        // later tests.
        if (!engine::Templates::Has("Test_GalleryTab")) {
            engine::Templates::Register("Test_GalleryTab", BuildTestTab);
            engine::Templates::Register("Test_GalleryItem", BuildTestItem);
            engine::Templates::Register("Test_GalleryPage", BuildTestPage);
        }
        // Drops the objects built for an earlier test, so the builders run again and pick up the
        // globals set above. This has to come before the Templates::Get calls further down.
        engine::Templates::ClearBuilt();
        catalogue.meta.Initialize();

        auto* host = engine::GameObject::Create("UIGallery");
        // Inactive until every reference is assigned, so the gallery does not wake up with empty
        // fields. The random button's slot below is handled the same way.
        host->SetActive(false);
        gallery = host->AddComponent<UIGallery>();
        auto* view = engine::CreateUIObject("GalleryView", canvas->transform());
        view->StretchToParent();
        gallery->view = view->gameObject();
        auto* tabs = engine::CreateUIObject("Tabs", view->transform(), {0.5f, 1.f}, {1000, 100}, {0, -100});
        tabs->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        gallery->categoriesRoot = tabs->transform();
        gallery->categoriesGroup = tabs->gameObject()->AddComponent<engine::ToggleGroup>();
        auto* viewport = engine::CreateUIObject("Pager", view->transform(), {0.5f, 0.5f}, {900, 600});
        auto* pages = engine::CreateUIObject("Pages", viewport->transform());
        auto* pager = viewport->gameObject()->AddComponent<engine::HorizontalPager>();
        pager->content = pages;
        gallery->horizontalScrollSnap = pager;
        gallery->pagesRoot = pages->transform();
        auto* dots = engine::CreateUIObject("Dots", view->transform());
        // A single dot is enough to start with: the Land tab needs three, and the gallery makes
        // the others itself.
        engine::CreateUIObject("Dot", dots->transform());
        gallery->paginationRoot = dots->transform();
        gallery->navigationButtons = engine::CreateUIObject("Arrows", view->transform())->gameObject();
        gallery->bottomButtons = engine::CreateUIObject("Bottom", view->transform())->gameObject();
        auto* randomSlot = engine::CreateUIObject("RandomSlot", gallery->bottomButtons->transform(), {0.5f, 0.f},
                                                  {300, 100}, {0, 100});
        randomSlot->gameObject()->SetActive(false);
        random = randomSlot->gameObject()->AddComponent<UIGalleryRandomUnlockButton>();
        auto* randomButton = engine::CreateUIObject("RandomButton", randomSlot->transform(), {0.5f, 0.5f}, {300, 100});
        random->button = randomButton->gameObject()->AddComponent<engine::Button>();
        randomButton->gameObject()->AddComponent<engine::Image>();
        random->countText = engine::CreateUIObject<engine::Text>("Cost", randomSlot->transform());
        random->money = money.get();
        random->metaAssets = &catalogue.meta;
        randomSlot->gameObject()->SetActive(true);
        gallery->unlockRandomButton = random;
        gallery->categoryTabTemplate = engine::Templates::Get("Test_GalleryTab");
        gallery->pageTemplate = engine::Templates::Get("Test_GalleryPage");
        // Positions follow the catalogue's order: land, water, sky, weapon. Swapping two would
        // store a selection under the wrong category.
        gallery->selectedLandCharacterData = catalogue.selections[0].get();
        gallery->selectedWaterCharacterData = catalogue.selections[1].get();
        gallery->selectedSkyCharacterData = catalogue.selections[2].get();
        gallery->selectedWeaponData = catalogue.selections[3].get();
        gallery->onItemUnlocked = &catalogue.onItemUnlocked;
        gallery->onItemBought = bought.get();
        gallery->onSelectionChanged = selectionChanged.get();
        gallery->playingRoulette = playing.get();
        gallery->currentPage = currentPage.get();
        gallery->money = money.get();
        gallery->epicRarity = &catalogue.epic;
        // One frame runs after activation so that the components can start, and another after Open
        // so that tabs and pages are in place when the test body begins.
        host->SetActive(true);
        Step();
        gallery->Open();
        Step();
    }
    void TearDown() override {
        // The provider holds a pointer to a member of this fixture, so it is cleared before that
        // member is destroyed.
        ServiceProvider<IRewardedVideoService>::Set(nullptr);
        UiFixture::TearDown();
    }

    // Entries can be references to destroyed tabs, hence the null test. Without a tab for the type
    // the result is nullptr.
    UIGalleryCategoryTab* Tab(UnlockableType type) {
        for (auto& t : gallery->_tabs)
            if (t && t->Category == type) return t.get();
        return nullptr;
    }
    // Searches the pages of the open category, shown or not, and finds nothing for items of other
    // categories. Buttons are rebuilt when the tab changes, so look them up again after a switch.
    UIGalleryButton* ButtonOf(const std::string& name) {
        for (auto& page : gallery->_pages)
            if (page)
                for (UIGalleryButton* b : page->Buttons())
                    if (b->Unlockable() && b->Unlockable()->name == name) return b;
        return nullptr;
    }
    // The frame after the move lets the gallery react to the new page before anything is checked.
    void ShowPage(int page) {
        gallery->horizontalScrollSnap->GoToPage(page, false);
        Step();
    }
    // Counts active dots rather than children, because dots that are not needed are switched off
    // and kept.
    int ActiveDots() const {
        int n = 0;
        for (engine::Transform* dot : gallery->paginationRoot->children()) n += dot->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Either the slot or the button inside it may be switched off, so both must be active to count
    // as shown.
    bool RandomButtonShown() const {
        return random->gameObject()->activeSelf() && random->button->gameObject()->activeSelf();
    }
    // A finger's click on a button that takes clicks (the pages here are not laid out for real taps).
    void Click(engine::Button* button) {
        // A failed ASSERT leaves only this helper, and the test carries on after the call.
        ASSERT_NE(button, nullptr);
        // A click on a blocked button is dropped without a failure, as it would be for a player.
        // Tests therefore have to check the effect and not just the call.
        if (button->IsInteractable() && button->isActiveAndEnabled()) button->onClick.Invoke();
        Step();
    }
    // Runs the roulette to its end (about 8 s of real time).
    void RunRoulette() { Run(10.0); }

    FakeVideos videos;
    GalleryCatalogue catalogue;
    std::unique_ptr<IntScriptableData> currentPage;
    std::unique_ptr<BoolScriptableData> playing;
    std::unique_ptr<UnlockableEvent> bought, selectionChanged;
    UIGallery* gallery = nullptr;
    UIGalleryRandomUnlockButton* random = nullptr;
};

TEST_F(GalleryScreen, OpeningClosesThePushViewAndShowsTheMoreGamesEntryOnlyOnOppo) {
    auto more = engine::CreateUIObject("MoreGames", gallery->view->transform());
    gallery->oppoMoreGame = more->gameObject();
    int opened = 0, closed = 0;
    auto onOpened = ui_testing::MakeEvent<ScriptableEvent<>>("OnOpened");
    auto onClosed = ui_testing::MakeEvent<ScriptableEvent<>>("OnClosed");
    onOpened->AddOnInvoked(engine::Callback<>::Lambda(&opened, 1, [&] { ++opened; }));
    onClosed->AddOnInvoked(engine::Callback<>::Lambda(&closed, 1, [&] { ++closed; }));
    gallery->onOpened = onOpened.get();
    gallery->onClosed = onClosed.get();
    // Each channel runs Close, Open, Close. SetUp has already opened the gallery before the events
    // were attached, which gives 2 openings and 4 closings. The second channel's first Close meets
    // a closed gallery and still counts.
    for (const char* channel : {"oppo", "vivo"}) {
        GlobalDate::channel = channel;
        gallery->Close();
        EXPECT_FALSE(gallery->view->activeSelf());
        EXPECT_FALSE(gallery->bottomButtons->activeSelf());
        // Clears the lines written by the Close above, so that the OpenPushView counted below can
        // only come from the last Close.
        engine::Debug::ClearHistory();
        gallery->Open();
        EXPECT_TRUE(gallery->view->activeSelf());
        EXPECT_TRUE(gallery->bottomButtons->activeSelf()) << "the bottom bar shows exactly while open";
        EXPECT_EQ(more->gameObject()->activeSelf(), std::string(channel) == "oppo") << channel;
        EXPECT_EQ(LogLinesWith("ClosePushView"), 1) << channel;
        gallery->Close();
        EXPECT_EQ(LogLinesWith("OpenPushView"), 1) << "the push view comes back on close";
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 4);
    // Removal goes by the owner pointer and the number 1, so the function itself may be null here.
    onOpened->RemoveOnInvoked(engine::Callback<>::Lambda(&opened, 1, nullptr));
    onClosed->RemoveOnInvoked(engine::Callback<>::Lambda(&closed, 1, nullptr));
    // The two events are locals and end with the test, while the gallery lives on into TearDown,
    // so its pointers to them are cleared.
    gallery->onOpened = gallery->onClosed = nullptr;
}

TEST_F(GalleryScreen, PagesDotsAndArrowsFollowTheRaritiesOfTheCategory) {
    ASSERT_EQ(gallery->_tabs.size(), 4u);
    EXPECT_EQ(gallery->CurrentCategory(), UnlockableType::Land);
    EXPECT_EQ(gallery->PageCount(), 3);
    EXPECT_EQ(ActiveDots(), 3);
    EXPECT_TRUE(gallery->navigationButtons->activeSelf());
    // A Ref turns false once its object is destroyed, so the page can be watched past its end
    // without a dangling pointer.
    engine::Ref<UIGalleryPage> third = gallery->_pages[2];

    Tab(UnlockableType::Water)->Select();
    Step();
    EXPECT_EQ(gallery->CurrentCategory(), UnlockableType::Water);
    EXPECT_EQ(gallery->PageCount(), 2);
    EXPECT_EQ(ActiveDots(), 2) << "the third dot is switched off";
    EXPECT_EQ(gallery->paginationRoot->childCount(), 3u) << "dots are kept for later";
    EXPECT_FALSE(third) << "the third page was destroyed";

    Tab(UnlockableType::Sky)->Select();
    Step();
    EXPECT_EQ(gallery->PageCount(), 1) << "one rarity, one page";
    EXPECT_EQ(ActiveDots(), 1);
    EXPECT_FALSE(gallery->navigationButtons->activeSelf()) << "no arrows for a single page";
}

// Portraits are big (256 x 256 each): a tab's go the moment another tab is opened, not with their
// buttons at the end of the frame, after the new tab's have been made beside them.
TEST_F(GalleryScreen, ATabsPortraitsGoTheMomentAnotherTabIsOpened) {
    const std::string iconPrefix = catalogue.prefix + "_Icon_";
    SpriteLibrary::RegisterMaker(iconPrefix, [](std::string_view) {
        auto texture = std::make_shared<engine::Texture>();
        texture->Resize(4, 4);
        return engine::Sprite::Create(texture);
    });
    // SetUp opened Land before the items had icons. The icons are set now and Land is opened
    // again, so that its buttons are made with portraits.
    for (auto& item : catalogue.items) item->icon = iconPrefix + item->name;
    gallery->OpenCategory(UnlockableType::Land, true);
    Step();
    // Weak pointers watch the portraits without keeping them alive; shared ones would themselves
    // stop the sprites from being freed.
    std::vector<std::weak_ptr<engine::Sprite>> land;
    for (auto& page : gallery->_pages)
        for (UIGalleryButton* b : page->Buttons()) land.push_back(b->characterImage->sprite);
    ASSERT_EQ(land.size(), 4u);
    for (auto& portrait : land) ASSERT_FALSE(portrait.expired()) << "shown while its tab is open";

    Tab(UnlockableType::Water)->Select();
    // There is deliberately no Step after Select. With one, the old buttons would be gone as well,
    // and the test could not tell an immediate release from one at the end of the frame.
    for (auto& portrait : land) EXPECT_TRUE(portrait.expired()) << "a land portrait outlived its tab";
    size_t shown = 0;
    for (auto& page : gallery->_pages)
        for (UIGalleryButton* b : page->Buttons()) shown += b->characterImage->sprite ? 1 : 0;
    // Nessie, Kraken, Jaws and Shark, counted over both water pages.
    EXPECT_EQ(shown, 4u) << "the water tab shows its own";
}

TEST_F(GalleryScreen, TheRandomButtonShowsOnlyOnRoulettePagesBelowEpic) {
    // Pages are numbered by rarity: on Land 0 is common, 1 rare and 2 epic. The two pages expected
    // to show the button still have something to win, Kong and Rex; without that it would be
    // hidden for another reason.
    struct Case {
        UnlockableType category;
        int page;
        bool shown;
    } cases[] = {{UnlockableType::Land, 0, true},
                 {UnlockableType::Land, 1, true},
                 {UnlockableType::Land, 2, false},    // epic
                 {UnlockableType::Weapon, 0, false},  // buy page
                 {UnlockableType::Weapon, 1, false}};
    for (const Case& c : cases) {
        Tab(c.category)->Select();
        Step();
        ShowPage(c.page);
        EXPECT_EQ(RandomButtonShown(), c.shown) << ToName(c.category) << " page " << c.page;
    }
}

TEST_F(GalleryScreen, APricedItemBecomesClickableTheMomentTheBalanceCoversIt) {
    Tab(UnlockableType::Weapon)->Select();
    Step();
    UIGalleryButton* hammer = ButtonOf("Hammer");
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->ShownPanel(), UIGalleryButton::kPrice);
    EXPECT_EQ(hammer->priceText->text, "500");
    // 499 and 500 sit on either side of Hammer's price. No frame runs between the change and the
    // check, so the button must refresh from the balance's own change event.
    money->SetValue(499);
    EXPECT_FALSE(hammer->button->interactable);
    money->SetValue(500);
    EXPECT_TRUE(hammer->button->interactable) << "a change of the balance refreshes the button";
    ShowPage(1);
    UIGalleryButton* axe = ButtonOf("Axe");
    EXPECT_EQ(axe->priceText->text, "1,200") << "the item's own price, thousands separated";
    EXPECT_FALSE(axe->IsClickable());

    // A priced monster on a roulette page only comes from the roulette.
    Tab(UnlockableType::Land)->Select();
    Step();
    // Far more than Kong's common price of 500, so a button that still refuses the click does so
    // because of the roulette and not for want of gems.
    money->SetValue(100000);
    UIGalleryButton* kong = ButtonOf("Kong");
    EXPECT_EQ(kong->ShownPanel(), UIGalleryButton::kRandomLocked);
    EXPECT_FALSE(kong->IsClickable());
}

TEST_F(GalleryScreen, BuyingTakesThePriceOnceAndOnlyWhenItIsCovered) {
    // The manager is subscribed by hand, since it is through this event that it learns of a
    // purchase and takes the price.
    gallery->onItemBought->AddOnInvoked(currency, &CurrencyManager::OnGalleryItemBought);
    int boughtEvents = 0;
    gallery->onItemBought->AddOnInvoked(
        engine::Callback<MyUnlockableAsset*>::Lambda(&boughtEvents, 1, [&](MyUnlockableAsset*) { ++boughtEvents; }));
    Tab(UnlockableType::Weapon)->Select();
    Step();
    MyUnlockableAsset* hammer = catalogue.Item("Hammer");

    // Buy is called directly here, past the button, to show that it checks the balance itself: 300
    // does not cover 500.
    money->SetValue(300);
    EXPECT_FALSE(gallery->Buy(hammer)) << "the balance does not cover it";
    EXPECT_FALSE(hammer->IsUnlocked());
    EXPECT_EQ(Balance(), 300);

    // Enough for one Hammer but not for two: 800 - 500 leaves 300, so a double charge would show
    // up in the balance.
    money->SetValue(800);
    Click(ButtonOf("Hammer")->button.get());
    EXPECT_TRUE(hammer->IsUnlocked());
    EXPECT_EQ(Balance(), 300) << "the price leaves the balance";
    EXPECT_EQ(boughtEvents, 1);
    EXPECT_EQ(gallery->GetSelection(), hammer) << "a bought item is the selection";
    EXPECT_EQ(ButtonOf("Hammer")->ShownPanel(), UIGalleryButton::kSelected);
    EXPECT_FALSE(ButtonOf("Hammer")->IsClickable()) << "the selected item takes no click";

    EXPECT_FALSE(gallery->Buy(hammer)) << "an owned item is not bought again";
    // Sixty more frames give a late or repeated charge time to appear before the balance is read
    // again.
    Step(60);
    EXPECT_EQ(Balance(), 300);
    EXPECT_EQ(boughtEvents, 1);
    // The event belongs to the fixture and outlives this test's counter, so the lambda holding a
    // reference to it must be taken off here.
    gallery->onItemBought->RemoveOnInvoked(engine::Callback<MyUnlockableAsset*>::Lambda(&boughtEvents, 1, nullptr));
    gallery->onItemBought->RemoveOnInvoked(currency, &CurrencyManager::OnGalleryItemBought);
}

TEST_F(GalleryScreen, TheThirdVideoUnlocksAndSelectsAVideoItem) {
    MyUnlockableAsset* titan = catalogue.Item("Titan");
    // Two of three videos count as watched before the page is shown, so the next reward is the one
    // that unlocks.
    titan->watchedRv.SetValue(2);
    ShowPage(2);
    UIGalleryButton* button = ButtonOf("Titan");
    EXPECT_EQ(button->ShownPanel(), UIGalleryButton::kVideo);
    EXPECT_EQ(button->rvCountText->text, "2/3");
    EXPECT_TRUE(button->IsClickable());
    EXPECT_EQ(std::count(videos.suggested.begin(), videos.suggested.end(), "WatchSkinVideo:Titan"), 1)
        << "the offer on screen is reported once";

    videos.available = false;
    // The fake announces nothing to listeners, so the button is refreshed by hand. Further down
    // the availability callback is called directly for the same reason.
    button->UpdateButtonState();
    EXPECT_FALSE(button->IsClickable()) << "no video ready";
    videos.available = true;
    button->OnRewardedVideoAvailabilityChanged(true);
    Click(button->button.get());
    ASSERT_EQ(videos.shown, std::vector<std::string>{"WatchSkinVideo:Titan"});
    // Showing the video is not enough; the item stays locked until the reward arrives.
    EXPECT_FALSE(titan->IsUnlocked());
    videos.Reward();
    Step();
    EXPECT_TRUE(titan->IsUnlocked());
    EXPECT_EQ(gallery->SelectedIndex(UnlockableType::Land), catalogue.meta.GetIndex(titan));
    EXPECT_EQ(button->ShownPanel(), UIGalleryButton::kSelected);
    EXPECT_FALSE(button->button->interactable);

    // Clicking an owned item selects it.
    ShowPage(0);
    Click(ButtonOf("Starter")->button.get());
    EXPECT_EQ(gallery->GetSelection(), catalogue.Item("Starter"));
    // Titan's page is no longer in view, but its button still exists and must have dropped the
    // selected panel when Starter took over.
    EXPECT_EQ(ButtonOf("Titan")->ShownPanel(), UIGalleryButton::kOwned);
}

TEST_F(GalleryScreen, AnUnlockMadeElsewhereBecomesTheSelectionEvenWhileClosed) {
    gallery->Close();
    Step();
    EXPECT_FALSE(gallery->view->activeSelf());
    // Unlock goes to the item, not to the gallery. The gallery component sits on its own host and
    // not on the view that Close hides, so it can still hear the unlock event and move the
    // selection.
    catalogue.Item("Rex")->Unlock();
    EXPECT_EQ(gallery->SelectedIndex(UnlockableType::Land), catalogue.meta.GetIndex(catalogue.Item("Rex")));
}

TEST_F(GalleryScreen, TheRouletteHopsWithoutRepeatsAndChargesOnceWhenItStops) {
    // SetUp leaves the gallery's opened event unset, so the manager is told by hand that the
    // gallery is open, and at the end that it has closed.
    currency->OnGalleryOpened();
    int charged = 0;
    currency->GemsUsedForShopRandomUnlock.Add(
        engine::Callback<MyUnlockableAsset*, int>::Lambda(&charged, 1, [&](MyUnlockableAsset*, int) { ++charged; }));
    Tab(UnlockableType::Water)->Select();
    Step();
    money->SetValue(1000);
    IntDataAccessor* cost = catalogue.meta.GetRandomUnlockCost(UnlockableType::Water, &catalogue.common);
    ASSERT_EQ(cost->Value(), 300);

    // Repeated six times so that a single favourable run of hops cannot pass for the rule. Nessie
    // is owned from the start and is no candidate.
    for (int round = 0; round < 6; ++round) {
        // Two candidates: Kraken, and Jaws, which may flash but never wins.
        catalogue.Item("Kraken")->Reset();
        catalogue.Item("Jaws")->Reset();
        money->SetValue(1000);
        const int before = Balance(), chargedBefore = charged;
        Click(random->button.get());
        EXPECT_TRUE(playing->Value());
        std::vector<UIGalleryButton*> trail;
        // The highlight is read before each frame, so one lit by the click itself is included. A
        // button is added only when it differs from the last entry, so a repeat would merge with
        // it and leave fewer than 20. The 600 frames are a limit that keeps a roulette that never
        // stops from hanging the test.
        for (int f = 0; f < 600 && playing->Value(); ++f) {
            for (const char* n : {"Kraken", "Jaws"})
                if (ButtonOf(n)->IsHighlighted() && (trail.empty() || trail.back() != ButtonOf(n)))
                    trail.push_back(ButtonOf(n));
            Step();
        }
        EXPECT_FALSE(playing->Value());
        EXPECT_EQ(static_cast<int>(trail.size()), 20) << "20 highlight steps, never the same button twice in a row";
        EXPECT_EQ(trail.back(), ButtonOf("Kraken")) << "the highlight rests on the winner";
        EXPECT_TRUE(catalogue.Item("Kraken")->IsUnlocked());
        EXPECT_FALSE(catalogue.Item("Jaws")->IsUnlocked());
        Step(60);
        // The cost has already risen when this is read: 1000 - 500 + 200 gives 700, which is the
        // balance after the 300 that the spin was offered for.
        EXPECT_EQ(Balance(), before - cost->Value() + 200) << "the price at the spin, taken once";
        EXPECT_EQ(charged, chargedBefore + 1);
        // Puts the raised cost of 500 back to 300, so the next round starts from the same price.
        cost->SetValue(300);
    }
    currency->GemsUsedForShopRandomUnlock.Remove(
        engine::Callback<MyUnlockableAsset*, int>::Lambda(&charged, 1, nullptr));
    currency->OnGalleryClosed();
}

TEST_F(GalleryScreen, ASingleCandidateWinsAtOnceAndTheNextSpinCostsAStepMore) {
    currency->OnGalleryOpened();
    // Starter is owned, which leaves Kong as the only common land item to win. The spin takes 300
    // of the 2000, and the cost then grows by 200 to 500.
    money->SetValue(2000);
    IntDataAccessor* cost = catalogue.meta.GetRandomUnlockCost(UnlockableType::Land, &catalogue.common);
    Click(random->button.get());
    EXPECT_FALSE(playing->Value()) << "no animation for a single candidate";
    EXPECT_TRUE(catalogue.Item("Kong")->IsUnlocked());
    EXPECT_EQ(gallery->GetSelection(), catalogue.Item("Kong"));
    Step(60);
    EXPECT_EQ(Balance(), 1700);
    EXPECT_EQ(cost->Value(), 500);
    // Reads the store directly instead of the accessor. The fallback of 0 makes a price that was
    // never written fail the check.
    EXPECT_EQ(engine::SettingsStore::GetInt(cost->dataKey, 0), 500) << "the new price is saved";
    EXPECT_FALSE(RandomButtonShown()) << "nothing left to win on this page";

    // Forced with nothing left: only the warning.
    gallery->UnlockRandomItemOnCurrentPage();
    EXPECT_EQ(LogLinesWith("Nothing to random unlock for Land - " + catalogue.common.name), 1);
    Step(60);
    EXPECT_EQ(Balance(), 1700);
    currency->OnGalleryClosed();
}

TEST_F(GalleryScreen, ShortOfGemsTheRandomButtonTipsAndStartsNothing) {
    // One gem below the first spin's cost of 300. The colour has to change with the balance,
    // before any frame runs.
    money->SetValue(299);
    EXPECT_EQ(random->countText->color, UIGalleryRandomUnlockButton::kShortColor);
    // The button still takes the click when gems are short; the spin is refused afterwards, with a
    // message in the log.
    Click(random->button.get());
    EXPECT_FALSE(catalogue.Item("Kong")->IsUnlocked());
    EXPECT_EQ(LogLinesWith(UIGalleryRandomUnlockButton::kNotEnoughGems), 1);
    money->SetValue(300);
    EXPECT_EQ(random->countText->color, engine::Color::White());
}

TEST_F(GalleryScreen, ARouletteCutShortTakesNothingUnlocksNothingAndFreesTheInput) {
    currency->OnGalleryOpened();
    Tab(UnlockableType::Water)->Select();
    Step();
    money->SetValue(1000);
    // Three ways to interrupt a spin, run in this order because the last one destroys the gallery
    // and leaves nothing to reopen.
    struct Cut {
        const char* how;
        std::function<void(UIGallery*)> cut;
    } cuts[] = {{"closed", [](UIGallery* g) { g->Close(); }},
                {"quitting", [](UIGallery* g) { g->OnApplicationQuit(); }},
                {"destroyed", [](UIGallery* g) { engine::Object::Destroy(g->gameObject()); }}};
    // Tells after each cut whether the gallery still exists; the plain pointer cannot.
    const engine::Ref<UIGallery> alive = gallery;
    for (const Cut& c : cuts) {
        // Only the first cut leaves the gallery closed. Reopening has to return to Water with its
        // two candidates: on Land, with Kong alone, the spin would end at once and the check on
        // playing would fail.
        if (!gallery->IsOpened) gallery->Open();
        Step();
        Click(random->button.get());
        ASSERT_TRUE(playing->Value()) << c.how;
        // Two seconds into a spin of about eight, so the cut lands in the middle of the hops.
        Run(2.0);
        c.cut(gallery);
        Step();
        EXPECT_FALSE(playing->Value()) << c.how;
        // Longer than the rest of the spin would have taken, so a roulette that survived the cut
        // would have unlocked its winner and charged for it by now.
        Run(10.0);
        EXPECT_FALSE(catalogue.Item("Kraken")->IsUnlocked()) << c.how;
        EXPECT_EQ(Balance(), 1000) << c.how;
        // Quitting marks the gallery as shutting down, and the mark is taken back so that the same
        // gallery can serve the next cut.
        if (alive) alive->_quit = false;  // the last cut destroys it
    }
    currency->OnGalleryClosed();
}

}  // namespace
