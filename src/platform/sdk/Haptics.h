#pragma once
// The haptics facility: three strengths of feedback and an on/off switch. Each call that is
// played (the switch is on) is counted per kind, for tests and the autopilot report, and goes
// to the backend: the phone's vibrator on the device, a game controller's rumble on the
// desktop when the host installs one (nothing otherwise).
#include <functional>

namespace engine {

enum class HapticKind { LightTap = 0, MediumTap = 1, LongVibration = 2 };
const char* HapticKindName(HapticKind kind);

class Haptics {
public:
    using Backend = std::function<void(HapticKind)>;

    static void LightTap() { Play(HapticKind::LightTap); }
    static void MediumTap() { Play(HapticKind::MediumTap); }
    static void LongVibration() { Play(HapticKind::LongVibration); }
    // Does nothing while the switch is off.
    static void Play(HapticKind kind);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Calls played since the start (or the last engine reset).
    static int Count(HapticKind kind);
    static int TotalCount();
    static void ResetCounts();

    static void SetBackend(Backend backend);
    static bool HasBackend();
};

}  // namespace engine
