#pragma once
// One idle upgrade on the title screen's panel: its name, icon, value and next increase, and the
// way it can be had right now: for gems when affordable, for a rewarded video when not, or free
// (the introduction's first damage step). A purchase raises onIncrementalBought, debits the
// price the step had before it was bought, then takes the step.
#include <cstdint>
#include <string>

#include "game/ads/RewardedVideoService.h"
#include "game/foundation/ScriptableData.h"
#include "game/meta/IncrementalDataEvent.h"
#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIIncrementalButton : public engine::MonoBehaviour, public RewardedVideoListenerBase {
public:
    ENGINE_TYPE_NAME(UIIncrementalButton)
    ENGINE_REFERENCES(engine::MonoBehaviour, button, incrementalName, incrementalIcon, incrementalValue,
                      incrementalNextIncrease, gemsPanel, freeRvPanel, freeUpgradePanel, incrementalPrice,
                      onFreeChanged)

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> incrementalName;
    engine::Ref<engine::Image> incrementalIcon;
    engine::Ref<engine::Text> incrementalValue;
    engine::Ref<engine::Text> incrementalNextIncrease;
    engine::Ref<engine::GameObject> gemsPanel;
    engine::Ref<engine::GameObject> freeRvPanel;
    engine::Ref<engine::GameObject> freeUpgradePanel;
    engine::Ref<engine::Text> incrementalPrice;
    IntScriptableData* money = nullptr;
    IncrementalDataEvent* onIncrementalBought = nullptr;
    IncrementalDataEvent* onIncrementalUpgradedWithRv = nullptr;
    engine::CallbackList<bool> onFreeChanged;

    bool IsClickable() const;
    // The balance covers the upgrade's current price.
    bool CanBuy() const;
    bool IsFree() const { return _isFree; }
    void SetIsFree(bool value);
    bool ForceDisabled() const { return _forceDisabled; }
    void SetForceDisabled(bool value);
    IncrementalDataBase* Incremental() const { return _incremental; }
    void SetIncremental(IncrementalDataBase* incremental);
    std::string Placement() const;

    void UpdateButtonState();
    void OnButtonClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnRewardedVideoAdRewarded(const std::string& placementName) override;
    void OnRewardedVideoAdShowingChanged(bool value) override;
    void OnRewardedVideoAvailabilityChanged(bool value) override;

private:
    void Buy();
    void OnMoneyChanged(int balance);
    void OnIncrementalUpdated(IncrementalDataBase* updated);
    IRewardedVideoService* Service() const { return _rvService.get(); }
    int Balance() const;
    bool Visible() const;

    ServiceHandle<IRewardedVideoService> _rvService;
    bool _informedOffered = true;
    bool _prevButtonState = false;
    bool _forceDisabled = false;
    bool _isFree = false;
    IncrementalDataBase* _incremental = nullptr;
    bool _wasAffordable = false;
    // A second click in the frame of a purchase (a double tap) is the same purchase.
    std::int64_t _lastPurchaseFrame = -1;
    bool _buying = false;
};

}  // namespace game
