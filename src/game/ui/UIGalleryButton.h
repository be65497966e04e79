#pragma once
// One item of a gallery page: its portrait, the price panel of its state (roulette-only, owned,
// selected, video counter, price tag, store item), its price or video count, and the click that
// selects an owned item, plays a video toward a video item or buys a priced one on a buy page.
// It follows the item's unlock state, its watched videos, the balance, the category's selection
// and the video service's availability.
#include <string>
#include <vector>

#include "game/ads/RewardedVideoService.h"
#include "game/foundation/ScriptableData.h"
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class MyUnlockableAsset;
class UIGalleryWeaponStats;

enum class ButtonMode { Random = 0, Buy = 1 };

class UIGalleryButton : public engine::MonoBehaviour, public RewardedVideoListenerBase {
public:
    ENGINE_TYPE_NAME(UIGalleryButton)
    ENGINE_REFERENCES(engine::MonoBehaviour, characterImage, pricePanels, priceText, rvCountText, iapPrice, highlight,
                      weaponStats, button)
    // Panels by index: 0 roulette only, 1 owned, 2 selected, 3 video counter, 4 price tag, 5 store.
    enum Panel { kRandomLocked = 0, kOwned = 1, kSelected = 2, kVideo = 3, kPrice = 4, kStore = 5, kPanelCount = 6 };

    ServiceHandle<IRewardedVideoService> _rvService;
    bool _informedOffered = true;
    bool _prevButtonState = false;
    MyUnlockableAsset* _unlockable = nullptr;
    int _characterIndex = -1;
    engine::Color _defaultDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    engine::Ref<engine::Image> characterImage;
    int price = 0;
    std::vector<engine::Ref<engine::GameObject>> pricePanels;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> rvCountText;
    engine::Ref<engine::Text> iapPrice;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<UIGalleryWeaponStats> weaponStats;
    engine::Color currentSelectionBackgroundColor{1, 0.85f, 0.3f, 1};
    engine::Color lockedBackgroundColor{0.3f, 0.3f, 0.4f, 1};
    engine::Color lockedSpriteColor{0, 0, 0, 0.8f};
    IntScriptableData* money = nullptr;
    std::string placementIdFormat = "WatchSkinVideo:{0}";
    engine::Ref<engine::Button> button;
    ButtonMode _mode = ButtonMode::Random;

    MyUnlockableAsset* Unlockable() const { return _unlockable; }
    void SetUnlockable(MyUnlockableAsset* item);
    ButtonMode Mode() const { return _mode; }
    void SetMode(ButtonMode mode) { _mode = mode; }
    std::string PlacementId() const;
    bool IsSelected() const;
    bool IsClickable() const;
    bool IsHighlighted() const;
    void SetIsHighlighted(bool on);
    // The index of the panel shown (-1 without an item).
    int ShownPanel() const;

    void UpdateButtonState();
    void OnButtonClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnRewardedVideoAdShowingChanged(bool value) override;
    void OnRewardedVideoAvailabilityChanged(bool value) override;

private:
    void DropListeners();
    void Refresh() { UpdateButtonState(); }
    void OnUnlockedChanged(bool) { Refresh(); }
    void OnIntChanged(int) { Refresh(); }
    void OnSelectionChanged(MyUnlockableAsset*, int) { Refresh(); }
    void ApplyColors(bool unlocked, bool selected);
    bool VideoAvailable() const;
    bool _listeningToService = false;
};

}  // namespace game
