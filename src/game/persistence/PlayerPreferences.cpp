/*
 * Reads and writes the player's settings through SaveData with no copy held here, so a change
 * shows at the next read. The sensitivity and the frame rate are checked both when set and when
 * read, because the stored value may be damaged.
 */
#include "game/persistence/PlayerPreferences.h"

#include <algorithm>
#include <cmath>

#include "game/persistence/SaveData.h"
#include "platform/loop/Application.h"

namespace game {

namespace {
float Sanitised(float factor) {
    // NaN passes through std::clamp unchanged, so it is caught first; an infinity also becomes 1,
    // not the nearest bound.
    if (!std::isfinite(factor)) return 1.f;
    return std::clamp(factor, PlayerPreferences::kMinSteeringSensitivity, PlayerPreferences::kMaxSteeringSensitivity);
}
}  // namespace

// A missing key reads as on; a stored number other than 1 reads as off.
bool PlayerPreferences::ScreenShakeOn() { return SaveData::GetInt(kScreenShakeOnKey, 1) == 1; }
void PlayerPreferences::SetScreenShakeOn(bool on) { SaveData::SetInt(kScreenShakeOnKey, on ? 1 : 0); }
bool PlayerPreferences::HitFlashesOn() { return SaveData::GetInt(kHitFlashesOnKey, 1) == 1; }
void PlayerPreferences::SetHitFlashesOn(bool on) { SaveData::SetInt(kHitFlashesOnKey, on ? 1 : 0); }
float PlayerPreferences::SteeringSensitivity() { return Sanitised(SaveData::GetFloat(kSteeringSensitivityKey, 1.f)); }
void PlayerPreferences::SetSteeringSensitivity(float factor) {
    SaveData::SetFloat(kSteeringSensitivityKey, Sanitised(factor));
}

int PlayerPreferences::FrameRate() {
    return SaveData::GetInt(kFrameRateKey, kFullFrameRate) == kBatterySaverFrameRate ? kBatterySaverFrameRate
                                                                                     : kFullFrameRate;
}

void PlayerPreferences::SetFrameRate(int framesPerSecond) {
    SaveData::SetInt(kFrameRateKey,
                     framesPerSecond == kBatterySaverFrameRate ? kBatterySaverFrameRate : kFullFrameRate);
    // Runs after the store, since ApplyFrameRate reads the rate back from SaveData.
    ApplyFrameRate();
}

void PlayerPreferences::ApplyFrameRate() { engine::Application::targetFrameRate = FrameRate(); }

}  // namespace game
