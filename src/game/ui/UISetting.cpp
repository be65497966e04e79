/*
 * Shows and hides a settings sheet and flips stored comfort preferences. Each switch writes to
 * PlayerPreferences and then repaints the marks from what is stored, so no switch value is held
 * here. The state kept is _shown, which pairs one opening of the sheet with one closing in the
 * calls to the ad manager. Disabling the component takes the same path as closing the sheet.
 */
#include "game/ui/UISetting.h"

#include <cmath>

#include <fmt/format.h>

#include "game/ads/NativeAdManger.h"
#include "game/persistence/PlayerPreferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace game {

void UISetting::ShowOptions(bool show) {
    // The sheet is modal: over everything else on its screen.
    if (OptionsContent && show) OptionsContent->transform()->SetAsLastSibling();
    // Set even when the state has not changed, so the sheet object follows `show` in every case;
    // the guard below is for the ad calls.
    if (OptionsContent) OptionsContent->SetActive(show);
    if (show == _shown) return;  // the push view counts nested closes: one close per showing
    _shown = show;
    NativeAdManger* ads = NativeAdManger::Instance();
    if (!ads) return;
    if (show) {
        ads->ClosePushView();
        ads->OpenNativeAd(0);
    } else {
        ads->OpenPushView();
        ads->CloseNativeAd();
    }
    if (show) RefreshComfortSwitches();
}

void UISetting::OpenGM() {
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->OpenGM();
}

void UISetting::ToggleScreenShake() {
    PlayerPreferences::SetScreenShakeOn(!PlayerPreferences::ScreenShakeOn());
    RefreshComfortSwitches();
}

void UISetting::ToggleHitFlashes() {
    PlayerPreferences::SetHitFlashesOn(!PlayerPreferences::HitFlashesOn());
    RefreshComfortSwitches();
}

void UISetting::ToggleBatterySaver() {
    // A stored rate other than the battery saver's counts as off, so the toggle then turns the
    // saver on.
    const bool saving = PlayerPreferences::FrameRate() == PlayerPreferences::kBatterySaverFrameRate;
    PlayerPreferences::SetFrameRate(saving ? PlayerPreferences::kFullFrameRate
                                           : PlayerPreferences::kBatterySaverFrameRate);
    RefreshComfortSwitches();
}

void UISetting::NextSteeringSensitivity() {
    if (steeringSensitivitySteps.empty()) return;
    const float current = PlayerPreferences::SteeringSensitivity();
    // A stored factor that matches no step leaves this at 0, so the button starts again from the
    // first step. With steps 0.5, 1 and 1.5, a stored 1 matches at i = 1 and gives 2, while a
    // stored 1.5 gives (2 + 1) % 3 = 0 and wraps.
    size_t next = 0;
    for (size_t i = 0; i < steeringSensitivitySteps.size(); ++i)
        if (std::fabs(steeringSensitivitySteps[i] - current) < 1e-3f) next = (i + 1) % steeringSensitivitySteps.size();
    PlayerPreferences::SetSteeringSensitivity(steeringSensitivitySteps[next]);
    RefreshComfortSwitches();
}

void UISetting::RefreshComfortSwitches() {
    if (screenShakeOnMark) screenShakeOnMark->SetActive(PlayerPreferences::ScreenShakeOn());
    if (hitFlashesOnMark) hitFlashesOnMark->SetActive(PlayerPreferences::HitFlashesOn());
    if (batterySaverOnMark)
        batterySaverOnMark->SetActive(PlayerPreferences::FrameRate() == PlayerPreferences::kBatterySaverFrameRate);
    // Two significant digits without trailing zeros: 1 reads "x1" and 0.75 reads "x0.75".
    if (steeringSensitivityText)
        steeringSensitivityText->text = fmt::format("x{0:.2g}", PlayerPreferences::SteeringSensitivity());
}

void UISetting::Start() {
    // Hidden directly and not through ShowOptions, so starting up makes no ad call.
    if (OptionsContent) OptionsContent->SetActive(false);
    PlayerPreferences::ApplyFrameRate();  // the stored choice, once the saves are loaded
    RefreshComfortSwitches();
}

// The title going away with the sheet open gives the push view back.
void UISetting::OnDisable() { ShowOptions(false); }

}  // namespace game
