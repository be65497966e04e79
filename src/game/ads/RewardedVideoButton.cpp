/*
 * Keeps a button in step with the rewarded-video service and turns a click into a delayed show.
 * Service notices, enabling, starting and canvas-group changes lead to UpdateButtonStatus, which
 * applies the current offer and reports a newly visible one. A click withdraws the offer as the
 * mode says, then queues ShowVideo, whose reward callback invokes the button's own list.
 */
#include "game/ads/RewardedVideoButton.h"

#include "platform/core/GameObject.h"
#include "platform/loop/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void RewardedVideoButton::Awake() {
    Button::Awake();
    onClick.Add(this, &RewardedVideoButton::OnButtonClicked);
    // Records the starting group effect, so Update reacts to later changes and not to the initial
    // state.
    auto effect = engine::CanvasGroup::EffectOn(gameObject());
    groupInteractable_ = effect.interactable;
    groupBlocks_ = effect.blocksRaycasts;
    groupAlpha_ = effect.alpha;
}

void RewardedVideoButton::OnEnable() {
    Button::OnEnable();
    // Looked up here too: a button that hides its object while it has no service would
    // otherwise never reach Start, and never show again.
    FindService();
    UpdateButtonStatus();
}

void RewardedVideoButton::Start() {
    Button::Start();
    FindService();
    UpdateButtonStatus();
}

void RewardedVideoButton::FindService() {
    // A live handle means the listener is already registered, so OnEnable followed by Start does
    // not add it twice.
    if (Service()) return;
    rvService = nullptr;
    if (ServiceProvider<IRewardedVideoService>::TryGetValue(rvService)) rvService->AddListener(this);
}

void RewardedVideoButton::OnDisable() {
    Button::OnDisable();
    // Clearing both flags makes the next enable count as a fresh appearance of the offer.
    informedOffered = false;
    prevButtonState = false;
}

void RewardedVideoButton::OnDestroy() {
    Button::OnDestroy();
    // The queued lambda holds a raw this, so a show still waiting out its delay must be dropped
    // here.
    engine::Routines::CancelInvoke(GetInstanceID());
    if (IRewardedVideoService* service = Service()) service->RemoveListener(this);
    rvService = nullptr;
}

void RewardedVideoButton::Update() {
    Button::Update();
    auto effect = engine::CanvasGroup::EffectOn(gameObject());
    if (effect.interactable != groupInteractable_ || effect.blocksRaycasts != groupBlocks_ ||
        effect.alpha != groupAlpha_) {
        groupInteractable_ = effect.interactable;
        groupBlocks_ = effect.blocksRaycasts;
        groupAlpha_ = effect.alpha;
        OnCanvasGroupChanged();
    }
}

void RewardedVideoButton::OnCanvasGroupChanged() {
    ApplyTransition(false);
    if (gameObject()->activeInHierarchy() && enabled() && Service() &&
        buttonDisableMode == ButtonDisableMode::SetInteractable)
        UpdateButtonStatus();
}

void RewardedVideoButton::UpdateButtonStatus() {
    IRewardedVideoService* service = Service();
    bool offer = service && !service->isRewardedVideoAdShowing() && service->isRewardedVideoAdAvailable();
    switch (buttonDisableMode) {
        case ButtonDisableMode::SetObjectActive: gameObject()->SetActive(offer); break;
        case ButtonDisableMode::SetInteractable:
            interactable = offer;
            informedOffered = false;
            break;
        case ButtonDisableMode::None: break;
    }
    bool state = false;
    if (gameObject()->activeInHierarchy()) {
        state = IsInteractable();
        // Reports only a change from unusable to usable. In SetInteractable mode informedOffered
        // is cleared on each refresh, so prevButtonState prevents repeats: states false, true,
        // true give one report, at the second refresh.
        if (state && !informedOffered && !prevButtonState) {
            if (service) service->InformAdVideoSuggested(placement);
            informedOffered = true;
        }
    }
    prevButtonState = state;
}

void RewardedVideoButton::OnRewardedVideoAdShowingChanged(bool) { UpdateButtonStatus(); }
void RewardedVideoButton::OnRewardedVideoAvailabilityChanged(bool) { UpdateButtonStatus(); }

void RewardedVideoButton::OnButtonClicked() {
    if (buttonDisableMode == ButtonDisableMode::SetObjectActive) {
        gameObject()->SetActive(false);
    } else if (buttonDisableMode == ButtonDisableMode::SetInteractable) {
        interactable = false;
        informedOffered = false;
    }
    engine::Routines::Invoke(
        GetInstanceID(), [this] { ShowVideo(); }, delay);
}

void RewardedVideoButton::ShowVideo() {
    // Fetched again because the service may have gone during the delay.
    IRewardedVideoService* service = Service();
    if (!service) return;
    // The reward can arrive after the button is destroyed; the checked reference then skips the
    // callback.
    engine::Ref<RewardedVideoButton> self = this;
    service->ShowRewardedVideo(placement, [self] {
        if (self) self->OnRewardedVideoAdRewardedCallback.Invoke();
    });
}

}  // namespace game
