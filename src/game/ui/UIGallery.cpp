/*
 * Drives the shop: a tab for each catalogue category, a page for each rarity that has items in the
 * open one, and bottom buttons that follow the current page. InitGallery has to run first, as it
 * makes the tabs that Open looks through. A tab's Active event leads to OpenCategory, which
 * refills the pages and hands over to UpdateLayout; page changes in the pager come back through
 * OnCurrentPageChanged. The page number and the selections live in shared data values, not in the
 * gallery, so each read checks their range.
 */
#include "game/ui/UIGallery.h"

#include <algorithm>
#include <exception>

#include "game/ads/NativeAdManger.h"
#include "game/audio/TransformExtensions.h"
#include "game/foundation/GlobalDate.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/ui/UIGalleryCategoryTab.h"
#include "game/ui/UIGalleryGetMoreGemsButton.h"
#include "game/ui/UIGalleryPage.h"
#include "game/ui/UIGalleryRandomUnlockButton.h"
#include "platform/core/Log.h"
#include "platform/ui/HorizontalPager.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace game {

namespace {
// The level reaches the open shop through ShopGallery (it lies below this folder).
const bool kGalleryLookupInstalled =
    (ShopGallery::InstallLookup([]() -> ShopGallery* { return UIGallery::Instance(); }), true);

// Relies on Weapon being the highest enum value; a category added after it would be refused until
// this bound moves.
bool KnownCategory(UnlockableType type) {
    int t = static_cast<int>(type);
    return t >= 0 && t <= static_cast<int>(UnlockableType::Weapon);
}

// Item order on a page: priced items first (always-unlocked ones before the rest), then video
// items by the fewest videos needed, then store items. Equal keys keep the catalogue order.
std::pair<int, int> OrderKey(const MyUnlockableAsset* item) {
    // Pairs compare left to right: a video item needing 2 videos gives {1, 2}, ahead of {1, 5} but
    // behind every priced item, whose first number is 0.
    switch (item->unlockMode) {
        case AssetUnlockMode::Price: return {0, item->isAlwaysUnlocked ? 0 : 1};
        case AssetUnlockMode::RewardVideo: return {1, item->rvCountToUnlock};
        case AssetUnlockMode::IAP: return {2, 0};
    }
    return {3, 0};
}
bool ComesFirst(MyUnlockableAsset* a, MyUnlockableAsset* b) { return OrderKey(a) < OrderKey(b); }
}  // namespace

void UIGallery::Awake() { MonoSingleton<UIGallery>::Awake(); }

// Built once the scene is complete: the catalogue is initialised by the level flow's creation.
void UIGallery::Start() {
    // A gallery that is not the registered instance builds nothing.
    if (Instance() == this) InitGallery();
}

void UIGallery::InitGallery() {
    _firstTimeOpened = true;
    if (categoriesRoot) TransformExtensions::DestroyChildren(categoriesRoot.get());
    _tabs.clear();
    MetaAssets* catalogue = MetaAssets::Instance();
    if (catalogue && categoriesRoot && categoryTabTemplate) {
        auto types = catalogue->UnlockableTypes();
        // A stable sort keeps categories with equal order values in catalogue order.
        std::stable_sort(types.begin(), types.end(), [](auto& a, auto& b) { return a.second.order < b.second.order; });
        for (const auto& [category, data] : types) {
            engine::GameObject* copy = engine::Instantiate(categoryTabTemplate.get(), categoriesRoot.get());
            copy->name = "GalleryTab_" + std::string(ToName(category));
            auto* tab = copy->GetComponent<UIGalleryCategoryTab>();
            if (!tab) continue;
            tab->SetCategory(category);
            if (tab->toggle) {
                // Only the first tab added finds _tabs empty and starts on. It is set without
                // notifying, so no pages are built before the gallery is opened.
                tab->toggle->SetIsOnWithoutNotify(_tabs.empty());
                if (categoriesGroup) tab->toggle->SetGroup(categoriesGroup.get());
            }
            const UnlockableType opens = category;
            // Passes true for forceCreate, so this event refills the pages even if the category is
            // already current.
            tab->Active.Add(engine::Callback<>::Lambda(this, static_cast<int>(category),
                                                       [this, opens] { OpenCategory(opens, true); }));
            _tabs.emplace_back(tab);
        }
    }
    SubscribeSelections(true);
    if (onItemUnlocked) onItemUnlocked->AddOnInvoked(this, &UIGallery::OnItemUnlocked);
    if (horizontalScrollSnap) horizontalScrollSnap->onPageChanged.Add(this, &UIGallery::OnCurrentPageChanged);
    if (view) view->SetActive(false);
}

// Adds or removes the selection handlers as one set. _subscribed turns a repeated call into a
// no-op, so no handler is added twice.
void UIGallery::SubscribeSelections(bool subscribe) {
    using Handler = void (UIGallery::*)(int);
    const std::pair<UnlockableType, Handler> handlers[] = {{UnlockableType::Land, &UIGallery::OnLandSelection},
                                                           {UnlockableType::Water, &UIGallery::OnWaterSelection},
                                                           {UnlockableType::Sky, &UIGallery::OnSkySelection},
                                                           {UnlockableType::Weapon, &UIGallery::OnWeaponSelection}};
    if (_subscribed == subscribe) return;
    _subscribed = subscribe;
    for (const auto& [type, handler] : handlers) {
        // Looked up again when unsubscribing, so the wired values must still be the ones used when
        // subscribing, or the handlers stay on the old ones.
        IntScriptableData* data = SelectionData(type);
        if (!data) continue;
        if (subscribe)
            data->AddOnValueChange(engine::Callback<int>(this, handler));
        else
            data->RemoveOnValueChange(engine::Callback<int>(this, handler));
    }
}

void UIGallery::OnDestroy() {
    StopRoulette();
    // _subscribed also stands for this listener, which InitGallery adds along with the selection
    // handlers. It has to be read before the next call clears it.
    if (_subscribed && onItemUnlocked) onItemUnlocked->RemoveOnInvoked(this, &UIGallery::OnItemUnlocked);
    SubscribeSelections(false);
    MonoSingleton<UIGallery>::OnDestroy();
}

void UIGallery::OnApplicationQuit() {
    // Close tests this flag, so during shutdown it neither raises onClosed nor brings the push
    // view back.
    _quit = true;
    StopRoulette();
}

// With a view, a hidden parent also counts as not visible; without one, the IsOpened flag decides.
bool UIGallery::IsVisible() const { return view ? view->activeInHierarchy() : IsOpened; }

void UIGallery::Open() {
    IsOpened = true;
    for (auto& tab : _tabs)
        if (tab && tab->IsOn()) {
            // The first opening forces a build, because the tab's category may equal the initial
            // _currentCategory while no pages exist yet. Later openings reuse the pages if the
            // category is unchanged.
            OpenCategory(tab->Category, _firstTimeOpened);
            break;
        }
    _firstTimeOpened = false;
    if (onOpened) onOpened->Invoke();
    if (getMoreGemsButton) getMoreGemsButton->Refresh();
    NativeAdManger* ads = NativeAdManger::Instance();
    if (ads) ads->ClosePushView();
    if (view) view->SetActive(true);
    if (oppoMoreGame) oppoMoreGame->SetActive(GlobalDate::channel == "oppo");
    // Comes after IsOpened is set and the category is opened, as the buttons depend on both.
    UpdateBottomButtons();
}

void UIGallery::Close() {
    if (_quit) return;
    StopRoulette();
    // Cleared before UpdateBottomButtons below, which shows or hides the bottom bar by this flag.
    IsOpened = false;
    if (onClosed) onClosed->Invoke();
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->OpenPushView();
    if (view) view->SetActive(false);
    UpdateBottomButtons();
}

// Refills the pages for a category. Rarities are walked in catalogue order and those without items
// take no slot, so page numbers have no gaps: items in the first and third rarity only give pages
// 0 and 1. Existing page objects are reused, and surplus ones are destroyed at the end.
void UIGallery::OpenCategory(UnlockableType type, bool forceCreate) {
    if (type == _currentCategory && !forceCreate) {
        UpdateBottomButtons();
        if (onCurrentTabChanged) onCurrentTabChanged->Invoke();
        return;
    }
    _currentCategory = type;
    // Listeners already see the new category here, but still the previous pages.
    if (onCurrentTabChanged) onCurrentTabChanged->Invoke();
    MetaAssets* catalogue = MetaAssets::Instance();
    if (!catalogue) return;
    // Stays true for a category the catalogue does not list.
    bool randomMode = true;
    for (const auto& [category, data] : catalogue->UnlockableTypes())
        if (category == type) randomMode = data.isUnlockedRandomly;
    size_t slot = 0;
    for (const auto& [rarity, data] : catalogue->Rarities()) {
        std::vector<MyUnlockableAsset*> items = catalogue->GetUnlockablesByTypeAndRarity(type, rarity);
        if (items.empty()) continue;
        std::stable_sort(items.begin(), items.end(), ComesFirst);
        if (slot >= _pages.size()) _pages.emplace_back();
        UIGalleryPage* page = _pages[slot].get();
        if (!page && pageTemplate && pagesRoot) {
            engine::GameObject* copy = engine::Instantiate(pageTemplate.get(), pagesRoot.get());
            page = copy->GetComponent<UIGalleryPage>();
            _pages[slot] = page;
        }
        // slot does not advance, so the next rarity tries the same entry; if it stays empty, the
        // resize below drops it.
        if (!page) continue;
        page->gameObject()->name = "GalleryPage_" + std::to_string(slot);
        page->Page = static_cast<int>(slot);
        page->SetRarity(rarity);
        page->SetItems(items, randomMode ? ButtonMode::Random : ButtonMode::Buy);
        // UpdateLayout switches the page on again together with the others.
        page->gameObject()->SetActive(false);
        // Judged by the page value from before this rebuild, which UpdateLayout may still reset to
        // 0.
        page->EnableButtons(currentPage && currentPage->Value() == static_cast<int>(slot));
        ++slot;
    }
    // Pages of rarities this category does not have go.
    for (size_t i = slot; i < _pages.size(); ++i)
        if (UIGalleryPage* extra = _pages[i].get()) {
            // Portraits are released explicitly before the page is destroyed, since the sprite
            // library keeps a made sprite only as long as something holds it.
            extra->ReleasePortraits();
            extra->gameObject()->SetActive(false);
            engine::Object::Destroy(extra->gameObject());
        }
    _pages.resize(slot);
    UpdateLayout();
    UpdateBottomButtons();
}

int UIGallery::PageCount() const { return static_cast<int>(_pages.size()); }

// Matches the dots, the pager and the page value to the new number of pages. It needs _pages
// already trimmed to its final size.
void UIGallery::UpdateLayout() {
    const size_t pages = _pages.size();
    if (engine::Transform* dots = paginationRoot.get(); dots && dots->childCount() > 0) {
        // The first dot doubles as the template for new ones, so at least one has to exist under
        // paginationRoot.
        engine::GameObject* templateDot = dots->GetChild(0)->gameObject();
        // Surplus dots are hidden, not destroyed. With 5 dots and 3 pages, indexes 4 and 3 go off,
        // and a later category with 5 pages switches them on again.
        for (size_t i = dots->childCount(); i > pages; --i) dots->GetChild(i - 1)->gameObject()->SetActive(false);
        while (dots->childCount() < pages) engine::Instantiate(templateDot, dots)->SetActive(true);
        for (size_t i = 0; i < pages; ++i) dots->GetChild(i)->gameObject()->SetActive(true);
    }
    std::vector<engine::GameObject*> objects;
    for (auto& page : _pages)
        if (page) {
            page->gameObject()->SetActive(true);
            objects.push_back(page->gameObject());
        }
    if (horizontalScrollSnap) {
        // An exception from the pager is logged, and the navigation buttons and page value below
        // are still brought up to date.
        try {
            horizontalScrollSnap->SetPages(objects);
            horizontalScrollSnap->Rebuild();
        } catch (const std::exception& e) {
            engine::Debug::LogErrorFormat("{0}", e.what());
        }
    }
    if (navigationButtons) navigationButtons->SetActive(pages > 1);
    int current = currentPage ? currentPage->Value() : 0;
    // An index left over from a longer category falls back to the first page: 3 is out of range
    // when there are only 2 pages.
    GoToPageCount(current >= 0 && current < static_cast<int>(pages) ? current : 0);
}

// Takes a zero-based page index, not a count. The shared value is written even if the pager is
// already on that page, because the two can differ.
void UIGallery::GoToPageCount(int page) {
    if (horizontalScrollSnap && horizontalScrollSnap->currentPage() != page)
        horizontalScrollSnap->GoToPage(page, false);
    if (currentPage) currentPage->SetValue(page);
}

void UIGallery::OnCurrentPageChanged(int page) {
    // Open lays out the pages before it shows the view, so page events raised meanwhile are
    // dropped; GoToPageCount sets the value itself.
    if (!IsVisible()) return;
    if (currentPage) currentPage->SetValue(page);
    UpdateBottomButtons();
}

// Null when the page value is unwired or out of range, or the slot is empty, so callers have to
// check.
UIGalleryPage* UIGallery::CurrentPage() const {
    if (!currentPage) return nullptr;
    int index = currentPage->Value();
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<size_t>(index)].get();
}

ItemRarity* UIGallery::CurrentRarity() const {
    UIGalleryPage* page = CurrentPage();
    return page ? page->Rarity() : nullptr;
}

void UIGallery::UpdateBottomButtons() {
    if (bottomButtons) bottomButtons->SetActive(IsOpened);
    if (!unlockRandomButton) return;
    UIGalleryPage* page = CurrentPage();
    // The random unlock is offered on pages in Random mode outside epicRarity. When this is true,
    // page is not null, which the cost lookup below relies on.
    const bool random = page && page->Rarity() != epicRarity && page->Mode == ButtonMode::Random;
    unlockRandomButton->gameObject()->SetActive(random);
    MetaAssets* catalogue = MetaAssets::Instance();
    if (random && catalogue)
        unlockRandomButton->SetCost(catalogue->GetRandomUnlockCost(_currentCategory, page->Rarity()));
}

void UIGallery::GoToCategory(UnlockableType type) {
    if (_tabs.empty() && !categoryTabTemplate) {
        // A gallery without tabs (no screen built for it) only switches what it shows.
        MetaAssets* catalogue = MetaAssets::Instance();
        // Without a catalogue the category is accepted unchecked.
        if (catalogue && !catalogue->HasCategory(type)) return;
        _currentCategory = type;
        if (onCurrentTabChanged) onCurrentTabChanged->Invoke();
        return;
    }
    for (auto& tab : _tabs)
        if (tab && tab->Category == type) {
            // Goes through the tab instead of calling OpenCategory directly, so the tab row can
            // follow. A category without a tab changes nothing.
            tab->Select();
            return;
        }
}

IntScriptableData* UIGallery::SelectionData(UnlockableType type) const {
    // Unwired, a category's selection is the meta save's own index value (they are the same values).
    PlayerMetaSave* save = PlayerMetaSave::Instance();
    // A value wired to the gallery wins over the save's own. With neither the result is null, so
    // callers check it.
    switch (type) {
        case UnlockableType::Land:
            return selectedLandCharacterData ? selectedLandCharacterData
                   : save                    ? save->equippedLandCharacterIndex
                                             : nullptr;
        case UnlockableType::Water:
            return selectedWaterCharacterData ? selectedWaterCharacterData
                   : save                     ? save->equippedWaterCharacterIndex
                                              : nullptr;
        case UnlockableType::Sky:
            return selectedSkyCharacterData ? selectedSkyCharacterData
                   : save                   ? save->equippedSkyCharacterIndex
                                            : nullptr;
        case UnlockableType::Weapon:
            return selectedWeaponData ? selectedWeaponData : save ? save->equippedWeaponIndex : nullptr;
    }
    return nullptr;
}

// Returns the address of a member list, valid as long as the gallery lives, or null for an unknown
// category.
engine::CallbackList<MyUnlockableAsset*, int>* UIGallery::SelectionChanged(UnlockableType type) {
    switch (type) {
        case UnlockableType::Land: return &SelectedLandCharacterChanged;
        case UnlockableType::Water: return &SelectedWaterCharacterChanged;
        case UnlockableType::Sky: return &SelectedSkyCharacterChanged;
        case UnlockableType::Weapon: return &SelectedWeaponChanged;
    }
    return nullptr;
}

void UIGallery::RaiseSelectionChanged(UnlockableType type, int index) {
    MetaAssets* catalogue = MetaAssets::Instance();
    MyUnlockableAsset* item = nullptr;
    if (catalogue) {
        const auto& items = catalogue->GetUnlockables(type);
        // An index outside the list, such as -1, still raises the event but with a null item, so
        // listeners have to accept null.
        if (index >= 0 && index < static_cast<int>(items.size())) item = items[static_cast<size_t>(index)];
    }
    if (auto* list = SelectionChanged(type)) list->Invoke(item, index);
}

void UIGallery::Select(MyUnlockableAsset* item) {
    MetaAssets* catalogue = MetaAssets::Instance();
    // The index counts within the item's own type, which need not be the open category.
    if (item && catalogue) Select(item->type, catalogue->GetIndex(item));
}

void UIGallery::Select(UnlockableType type, int index) {
    IntScriptableData* data = KnownCategory(type) ? SelectionData(type) : nullptr;
    if (!KnownCategory(type)) {
        engine::Debug::LogErrorFormat("Invalid selection type {0}", static_cast<int>(type));
        return;
    }
    // Stored before onSelectionChanged is raised, so its listeners can read the new index. An
    // index out of range is stored as given and reported with a null item.
    if (data) data->SetValue(index);
    MetaAssets* catalogue = MetaAssets::Instance();
    MyUnlockableAsset* item = nullptr;
    if (catalogue) {
        const auto& items = catalogue->GetUnlockables(type);
        if (index >= 0 && index < static_cast<int>(items.size())) item = items[static_cast<size_t>(index)];
    }
    if (onSelectionChanged) onSelectionChanged->Invoke(item);
    UpdateBottomButtons();
}

int UIGallery::SelectedIndex(UnlockableType type) const {
    IntScriptableData* data = SelectionData(type);
    int index = -1;
    // -1 covers both a missing value and one that cannot be read.
    if (data && !data->TryGetValue(index)) return -1;
    return data ? index : -1;
}

MyUnlockableAsset* UIGallery::GetSelection() const {
    if (!KnownCategory(_currentCategory)) {
        engine::Debug::LogErrorFormat("Invalid selection type {0}", static_cast<int>(_currentCategory));
        return nullptr;
    }
    IntScriptableData* data = SelectionData(_currentCategory);
    MetaAssets* catalogue = MetaAssets::Instance();
    if (!data || !catalogue) return nullptr;
    const auto& items = catalogue->GetUnlockables(_currentCategory);
    int index = data->Value();
    // The stored index is checked against the current catalogue list, so one beyond its end gives
    // no selection.
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)];
}

bool UIGallery::Buy(MyUnlockableAsset* item) {
    if (!item || item->IsUnlocked()) return false;
    const int price = item->Price();
    // A balance equal to the price is enough: 100 buys an item that costs 100. An unwired money
    // value refuses the purchase.
    if (!money || money->Value() < price) {
        engine::Debug::LogWarningFormat("Cannot buy {0}: it costs {1}", item->name, price);
        return false;
    }
    item->Unlock();
    // Refused purchases return above, so this event reports only items unlocked through Buy.
    if (onItemBought) onItemBought->Invoke(item);
    return true;
}

void UIGallery::AddSelectionListener(UnlockableType type, const SelectionCallback& callback) {
    // The type is checked first, so an unknown one logs an error and the callback is not added.
    auto* list = KnownCategory(type) ? SelectionChanged(type) : nullptr;
    if (!list) {
        engine::Debug::LogErrorFormat("Invalid selection type {0}", static_cast<int>(type));
        return;
    }
    list->Add(callback);
}

void UIGallery::RemoveSelectionListener(const SelectionCallback& callback) {
    // The caller does not say which category it listened to, so the callback is removed from each
    // list.
    for (auto* list : {&SelectedLandCharacterChanged, &SelectedWaterCharacterChanged, &SelectedSkyCharacterChanged,
                       &SelectedWeaponChanged})
        list->Remove(callback);
}

void UIGallery::OnItemUnlocked(MyUnlockableAsset* item) {
    // An unlocked item becomes the selection of its own category, even while the gallery is closed
    // or shows another one.
    Select(item);
    if (IsVisible()) UpdateBottomButtons();
}

}  // namespace game
