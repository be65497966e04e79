#pragma once
// What the two unlock screens (a new monster, a new weapon) share: the get-it and lose-it
// buttons, the rewarded-video listener that brings the buttons back after a video that did
// not pay, and the end of the offer (taken or lost) that advances the unlock target and hands
// over to whatever follows through `onProgressionOver`.
#include "game/ads/RewardedVideoService.h"
#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
}

namespace game {

class ActionComponent;
class MyUnlockableAsset;

class UnlockScreen : public engine::MonoBehaviour, public RewardedVideoListenerBase {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, rvGetItButton, loseItButton, onUnlockedActions, onProgressionOver)
    static constexpr const char* kPlacement = "fast_mfzs";
    static constexpr const char* kPlaqueOnLeave = "game_out";

    ServiceHandle<IRewardedVideoService> _rvService;
    bool _claimedOrLost = false;
    engine::Ref<engine::Button> rvGetItButton;
    engine::Ref<engine::Button> loseItButton;
    engine::Ref<ActionComponent> onUnlockedActions;  // optional
    engine::CallbackList<> onProgressionOver;

    // The item on offer (null when none).
    virtual MyUnlockableAsset* Item() const = 0;
    virtual bool CanShow() = 0;
    virtual void ShowButtons(bool show) = 0;

    // Get-it button: the item is the player's once the video was watched to the end.
    void OnGetItRewarded();
    // Lose-it button: the item's progress is reset and the next item becomes the target.
    void OnLoseIt();
    void TriggerProgressionOver();

    void Awake() override;
    void OnDestroy() override;

    void OnRewardedVideoAdClosed(const std::string& placement) override;
    void OnRewardedVideoAdShowFailed(const std::string& placement) override;

protected:
    // The item was unlocked (the weapon screen also equips it).
    virtual void OnClaimed() {}
    // Moves the meta save's target past the item on offer.
    virtual void AdvanceTarget() = 0;

private:
    void OnGetItWatched();
    void DoNothing() {}
    void HideButtons() { ShowButtons(false); }
};

}  // namespace game
