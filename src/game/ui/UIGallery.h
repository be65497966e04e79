#pragma once
// The gallery (shop): one tab per catalogue category, one page per rarity in a snapping pager
// with page dots, one button per item, and a bottom bar with the random-unlock and get-more-gems
// offers. The selection of each category is an index value that the meta save and the level
// flow follow (unwired, the meta save's own values). Opening it puts the level flow in shop mode
// and closes the channel's push view; closing it undoes both.
//
// Buying costs the item's price: Buy unlocks only what the balance covers, and a listener of
// `onItemBought` takes the gems. The roulette (UIGalleryRoulette.cpp) takes its price when it has
// picked a winner; a roulette cut short (the gallery closed or gone, the game quitting) takes
// nothing, unlocks nothing and clears `playingRoulette`.
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/foundation/Singletons.h"
#include "game/level/ShopGallery.h"
#include "game/meta/MetaTypes.h"
#include "game/meta/UnlockableEvent.h"
#include "platform/core/Callback.h"

namespace engine {
class HorizontalPager;
class ToggleGroup;
class Transform;
}  // namespace engine

namespace game {

class ItemRarity;
class MyUnlockableAsset;
class UIGalleryButton;
class UIGalleryCategoryTab;
class UIGalleryGetMoreGemsButton;
class UIGalleryPage;
class UIGalleryRandomUnlockButton;

class UIGallery : public MonoSingleton<UIGallery>, public ShopGallery {
public:
    ENGINE_TYPE_NAME(UIGallery)
    ENGINE_REFERENCES(MonoSingleton<UIGallery>, _tabs, _pages, horizontalScrollSnap, categoriesRoot, categoriesGroup,
                      pagesRoot, paginationRoot, navigationButtons, bottomButtons, unlockRandomButton,
                      getMoreGemsButton, categoryTabTemplate, pageTemplate, oppoMoreGame, view,
                      SelectedLandCharacterChanged, SelectedWaterCharacterChanged, SelectedSkyCharacterChanged,
                      SelectedWeaponChanged, _highlighted)
    using SelectionCallback = engine::Callback<MyUnlockableAsset*, int>;
    // Asset names the roulette never draws as its winner (they may flash on the way).
    static constexpr const char* kNeverRouletteWinners[] = {"Goku", "Jaws", "Cerberus"};

    bool _quit = false;
    bool _firstTimeOpened = true;
    std::vector<engine::Ref<UIGalleryCategoryTab>> _tabs;
    std::vector<engine::Ref<UIGalleryPage>> _pages;
    ScriptableEvent<>* onOpened = nullptr;
    ScriptableEvent<>* onClosed = nullptr;
    IntScriptableData* selectedLandCharacterData = nullptr;
    IntScriptableData* selectedWaterCharacterData = nullptr;
    IntScriptableData* selectedSkyCharacterData = nullptr;
    IntScriptableData* selectedWeaponData = nullptr;
    // Raised whenever a category is opened.
    ScriptableEvent<>* onCurrentTabChanged = nullptr;
    UnlockableEvent* onSelectionChanged = nullptr;
    UnlockableEvent* onItemUnlocked = nullptr;  // listened to: an unlock anywhere in the game
    UnlockableEvent* onItemBought = nullptr;
    BoolScriptableData* playingRoulette = nullptr;
    IntScriptableData* currentPage = nullptr;
    IntScriptableData* money = nullptr;  // a buy needs the balance to cover the price
    ItemRarity* epicRarity = nullptr;
    engine::Ref<engine::HorizontalPager> horizontalScrollSnap;
    engine::Ref<engine::Transform> categoriesRoot;
    engine::Ref<engine::ToggleGroup> categoriesGroup;
    engine::Ref<engine::Transform> pagesRoot;
    engine::Ref<engine::Transform> paginationRoot;  // child 0 is the template dot
    engine::Ref<engine::GameObject> navigationButtons;
    engine::Ref<engine::GameObject> bottomButtons;
    engine::Ref<UIGalleryRandomUnlockButton> unlockRandomButton;
    engine::Ref<UIGalleryGetMoreGemsButton> getMoreGemsButton;
    engine::Ref<engine::GameObject> categoryTabTemplate;  // holds a UIGalleryCategoryTab
    engine::Ref<engine::GameObject> pageTemplate;         // holds a UIGalleryPage
    int rouletteNumberOfSteps = 20;
    float rouletteDelayBetweenSteps = 0.05f;
    float rouletteDelayIncrease = 0.05f;
    float rouletteMaxDelay = 0.5f;
    engine::Ref<engine::GameObject> oppoMoreGame;
    // The screen shown while open (this object stays active so that unlocks made elsewhere
    // still become selections).
    engine::Ref<engine::GameObject> view;
    bool IsOpened = false;
    engine::CallbackList<MyUnlockableAsset*, int> SelectedLandCharacterChanged, SelectedWaterCharacterChanged,
        SelectedSkyCharacterChanged, SelectedWeaponChanged;

    void Open();
    void Close();
    bool IsVisible() const;
    void OpenCategory(UnlockableType type, bool forceCreate);
    // Turns the category's tab on (nothing when no tab has it).
    void GoToCategory(UnlockableType type) override;
    UnlockableType CurrentCategory() const { return _currentCategory; }
    UIGalleryPage* CurrentPage() const;
    ItemRarity* CurrentRarity() const;
    int PageCount() const;

    void Select(MyUnlockableAsset* item);
    void Select(UnlockableType type, int index);
    // The selected index of a category (-1 when it has no value).
    int SelectedIndex(UnlockableType type) const;
    // The item at the selected index of the shown category, or null.
    MyUnlockableAsset* GetSelection() const override;
    // Unlocks the item and raises onItemBought, when the balance covers its price.
    bool Buy(MyUnlockableAsset* item);
    void AddSelectionListener(UnlockableType type, const SelectionCallback& callback);
    void RemoveSelectionListener(const SelectionCallback& callback);

    void UpdateLayout();
    void GoToPageCount(int page);
    void UpdateBottomButtons();
    void OnCurrentPageChanged(int page);

    // The roulette (UIGalleryRoulette.cpp).
    void UnlockRandomItemOnCurrentPage();
    engine::Routine UnlockRandomRoulette(engine::Callback<MyUnlockableAsset*> callback);
    bool IsRouletteRunning() const { return _roulette.IsRunning(); }
    static bool IsNeverRouletteWinner(const MyUnlockableAsset* item);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    IntScriptableData* SelectionData(UnlockableType type) const;
    engine::CallbackList<MyUnlockableAsset*, int>* SelectionChanged(UnlockableType type);
    void InitGallery();
    void RaiseSelectionChanged(UnlockableType type, int index);
    void OnLandSelection(int index) { RaiseSelectionChanged(UnlockableType::Land, index); }
    void OnWaterSelection(int index) { RaiseSelectionChanged(UnlockableType::Water, index); }
    void OnSkySelection(int index) { RaiseSelectionChanged(UnlockableType::Sky, index); }
    void OnWeaponSelection(int index) { RaiseSelectionChanged(UnlockableType::Weapon, index); }
    void OnItemUnlocked(MyUnlockableAsset* item);
    void SubscribeSelections(bool subscribe);
    // Roulette bookkeeping.
    void OnRandomRouletteOver(MyUnlockableAsset* winner);
    void StopRoulette();
    void SetPlayingRoulette(bool playing);

    UnlockableType _currentCategory = UnlockableType::Land;
    engine::RoutineHandle _roulette;
    UnlockableType _rouletteCategory = UnlockableType::Land;
    ItemRarity* _rouletteRarity = nullptr;
    std::vector<engine::Ref<UIGalleryButton>> _highlighted;
    bool _subscribed = false;  // to the selections and unlocks (from Start to destruction)
};

}  // namespace game
