#pragma once
// The comfort switches of the settings sheet, stored with the sound and haptics switches:
// screen shake and hit flashes (1 = on, the default), and the steering sensitivity, a factor on
// the finger's sideways travel (1 = as authored). Read at the moment of use.
namespace game {

class PlayerPreferences {
public:
    static constexpr const char* kScreenShakeOnKey = "Screen Shake On";
    static constexpr const char* kHitFlashesOnKey = "Hit Flashes On";
    static constexpr const char* kSteeringSensitivityKey = "Steering Sensitivity";
    // A stored factor outside this range (a damaged save) reads as the nearest bound.
    static constexpr float kMinSteeringSensitivity = 0.25f, kMaxSteeringSensitivity = 4.f;

    static bool ScreenShakeOn();
    static void SetScreenShakeOn(bool on);
    static bool HitFlashesOn();
    static void SetHitFlashesOn(bool on);
    static float SteeringSensitivity();
    static void SetSteeringSensitivity(float factor);
};

}  // namespace game
