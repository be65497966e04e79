#pragma once
// A ready-made button that shows a rewarded video on `placement` and runs
// OnRewardedVideoAdRewardedCallback when the reward is earned. While no video can be shown it
// is disabled as `buttonDisableMode` says, and each time the offer appears it reports the
// suggestion to the service.
#include <string>

#include "game/ads/RewardedVideoService.h"
#include "platform/ui/Button.h"

namespace game {

class RewardedVideoButton : public engine::Button, public RewardedVideoListenerBase {
public:
    ENGINE_TYPE_NAME(RewardedVideoButton)
    ENGINE_REFERENCES(engine::Button, OnRewardedVideoAdRewardedCallback)
    enum class ButtonDisableMode : std::int32_t { None = 0, SetInteractable = 1, SetObjectActive = 2 };

    std::string placement;
    ButtonDisableMode buttonDisableMode = ButtonDisableMode::SetInteractable;
    float delay = 0;

    virtual void OnButtonClicked();
    void UpdateButtonStatus();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The fading groups above changed what they allow.
    virtual void OnCanvasGroupChanged();

    void OnRewardedVideoAdShowingChanged(bool value) override;
    void OnRewardedVideoAvailabilityChanged(bool value) override;

    engine::CallbackList<>& rewardedCallback() { return OnRewardedVideoAdRewardedCallback; }

protected:
    engine::CallbackList<> OnRewardedVideoAdRewardedCallback;

private:
    void ShowVideo();
    // Looks the service up and registers once (kept while the same service lives).
    void FindService();
    IRewardedVideoService* Service() const { return rvService.get(); }

    ServiceHandle<IRewardedVideoService> rvService;
    bool informedOffered = true;
    bool prevButtonState = false;
    // The fading-group effect seen at the last frame, to notice a change.
    bool groupInteractable_ = true, groupBlocks_ = true;
    float groupAlpha_ = 1.f;
};

}  // namespace game
