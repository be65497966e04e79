#include "platform/sdk/Haptics.h"

#include <array>
#include <exception>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace engine {
namespace {
struct State {
    bool enabled = true;
    std::array<int, 3> counts{};
    Haptics::Backend backend;
    bool hooked = false;
};
State& state() {
    static State s;
    if (!s.hooked) {
        s.hooked = true;
        // A fresh run starts with the switch on and no counts; the host's backend stays.
        Engine::Get().AddResetHandler([] {
            state().enabled = true;
            state().counts = {};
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
    State& s = state();
    if (!s.enabled) return;
    ++s.counts[static_cast<size_t>(kind)];
    if (!s.backend) return;
    try {
        s.backend(kind);
    } catch (const std::exception& e) {
        Debug::LogWarningFormat("Haptics backend failed: {0}", e.what());
    }
}

void Haptics::SetEnabled(bool enabled) { state().enabled = enabled; }
bool Haptics::IsEnabled() { return state().enabled; }
int Haptics::Count(HapticKind kind) { return state().counts[static_cast<size_t>(kind)]; }
int Haptics::TotalCount() {
    int total = 0;
    for (int c : state().counts) total += c;
    return total;
}
void Haptics::ResetCounts() { state().counts = {}; }
void Haptics::SetBackend(Backend backend) { state().backend = std::move(backend); }
bool Haptics::HasBackend() { return static_cast<bool>(state().backend); }

}  // namespace engine
