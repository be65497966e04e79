#pragma once
// The comfort switches of the settings sheet, stored with the sound and haptics switches:
// screen shake and hit flashes (1 = on, the default), and the steering sensitivity, a factor on
// the finger's sideways travel (1 = as authored). Read at the moment of use. The frame rate
// (60, or 30 to save battery) is applied to the frame loop's pacing when it is set and when
// the game starts; the fixed step of the simulation does not depend on it.
namespace game {

class PlayerPreferences {
public:
    static constexpr const char* kScreenShakeOnKey = "Screen Shake On";
    static constexpr const char* kHitFlashesOnKey = "Hit Flashes On";
    static constexpr const char* kSteeringSensitivityKey = "Steering Sensitivity";
    static constexpr const char* kFrameRateKey = "Frame Rate";
    static constexpr int kFullFrameRate = 60, kBatterySaverFrameRate = 30;
    // A stored factor outside this range (a damaged save) reads as the nearest bound.
    static constexpr float kMinSteeringSensitivity = 0.25f, kMaxSteeringSensitivity = 4.f;

    static bool ScreenShakeOn();
    static void SetScreenShakeOn(bool on);
    static bool HitFlashesOn();
    static void SetHitFlashesOn(bool on);
    static float SteeringSensitivity();
    static void SetSteeringSensitivity(float factor);
    // 60 or 30; anything else stored (a damaged save) reads as 60.
    static int FrameRate();
    // Stores 60 or 30 (anything else as 60) and applies it.
    static void SetFrameRate(int framesPerSecond);
    // Sets the frame loop's target to the stored rate.
    static void ApplyFrameRate();
};

}  // namespace game
