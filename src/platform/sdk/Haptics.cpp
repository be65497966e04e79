/*
 * Plays haptic feedback by handing each kind to an installed backend, and keeps a switch and a
 * count per kind. All calls share one state object, created on first use. That first use also
 * registers the engine reset handler, which restores the switch and the counts but leaves the
 * backend installed.
 */
#include "platform/sdk/Haptics.h"

#include <array>
#include <exception>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace engine {
namespace {
struct HapticsState {
    bool enabled = true;
    std::array<int, 3> counts{};
    Haptics::Backend backend;
    bool hooked = false;
};
HapticsState& SharedHapticsState() {
    static HapticsState s;
    // The handler is registered once, since a second registration would only repeat the same
    // reset.
    if (!s.hooked) {
        s.hooked = true;
        // A fresh run starts with the switch on and no counts; the host's backend stays.
        Engine::Get().AddResetHandler([] {
            SharedHapticsState().enabled = true;
            SharedHapticsState().counts = {};
        });
    }
    return s;
}
}  // namespace

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightTap: return "light";
        case HapticKind::MediumTap: return "medium";
        case HapticKind::LongVibration: return "long";
    }
    return "light";
}

void Haptics::Play(HapticKind kind) {
    HapticsState& s = SharedHapticsState();
    if (!s.enabled) return;
    // Counted before the backend is looked at, so a play counts even with no backend or one that
    // throws. The kind's value is the index: LongVibration is 2, the last of three slots.
    ++s.counts[static_cast<size_t>(kind)];
    if (!s.backend) return;
    try {
        s.backend(kind);
    } catch (const std::exception& e) {
        Debug::LogWarningFormat("Haptics backend failed: {0}", e.what());
    }
}

void Haptics::SetEnabled(bool enabled) { SharedHapticsState().enabled = enabled; }
bool Haptics::IsEnabled() { return SharedHapticsState().enabled; }
int Haptics::Count(HapticKind kind) { return SharedHapticsState().counts[static_cast<size_t>(kind)]; }
int Haptics::TotalCount() {
    int total = 0;
    for (int c : SharedHapticsState().counts) total += c;
    return total;
}
void Haptics::ResetCounts() { SharedHapticsState().counts = {}; }
void Haptics::SetBackend(Backend backend) { SharedHapticsState().backend = std::move(backend); }
bool Haptics::HasBackend() { return static_cast<bool>(SharedHapticsState().backend); }

}  // namespace engine
