/*
 * Turns a button click into a delayed interstitial request: Start hooks the click, OnClick
 * schedules Show, and Show leaves the decision to the interstitial manager.
 */
#include "game/ads/InterstitialButtonUI.h"

#include "game/ads/InterstitialManager.h"
#include "platform/ui/Button.h"

namespace game {

void InterstitialButtonUI::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &InterstitialButtonUI::OnClick);
}

void InterstitialButtonUI::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(this, &InterstitialButtonUI::OnClick);
}

void InterstitialButtonUI::OnClick() { Invoke(&InterstitialButtonUI::Show, delay); }

void InterstitialButtonUI::Show() {
    // The result is ignored, so a refused request passes silently.
    if (InterstitialManager* manager = InterstitialManager::Instance()) manager->TryShowInterstitial(Placement);
}

}  // namespace game
