#pragma once
// The bottom bar's random-unlock button of a roulette page: it shows the page's current price
// (red while the balance is short), hides when the page has nothing locked, and starts the
// gallery's roulette when the balance covers the price. The gems are taken when the roulette
// has picked its winner, not here.
#include "game/foundation/DataAccessor.h"
#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class IntDataText;
class MetaAssets;
class MyUnlockableAsset;

class UIGalleryRandomUnlockButton : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIGalleryRandomUnlockButton)
    ENGINE_REFERENCES(engine::MonoBehaviour, costText, button, countText)
    static constexpr const char* kNotEnoughGems = "钻石不足！";
    static constexpr engine::Color kShortColor{1.f, 0.25f, 0.25f, 1.f};

    IntDataAccessor* _cost = nullptr;  // the catalogue's accessor: it lives as long as the catalogue
    IntScriptableData* money = nullptr;
    MetaAssets* metaAssets = nullptr;
    engine::Ref<IntDataText> costText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> countText;

    void SetCost(IntDataAccessor* cost);
    IntDataAccessor* Cost() const { return _cost; }
    bool HasLockedItems() const;
    bool CanAfford() const;
    void OnClick();
    void UpdateButton();
    void OnCurrentPageChanged(int) { UpdateButton(); }
    void OnGalleryItemUnlocked(MyUnlockableAsset*) { UpdateButton(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(int) { UpdateButton(); }
};

}  // namespace game
