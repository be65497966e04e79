#include "game/meta/OfflineManager.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

#include "game/meta/WallClock.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

namespace game {
namespace {
int MinimumLevel() {
    if (RemoteConfigParams* params = RemoteConfigParams::Instance()) return params->IdleIncomeMinLevel();
    static const RemoteConfigParams defaults;
    return defaults.IdleIncomeMinLevel();
}
}  // namespace

std::int64_t OfflineManager::AppClosedTicks() const {
    return SaveData::GetLong(kAppClosedTicksKey, WallClock::NowTicks());
}

void OfflineManager::SetAppClosedTicks(std::int64_t ticks) { SaveData::SetLong(kAppClosedTicksKey, ticks); }

double OfflineManager::SecondsSinceAppClosed() const {
    // A stored close time can be anything a damaged save holds: the difference is taken
    // without overflow, and a close time in the future (a clock set back) counts as now.
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(WallClock::NowTicks(), AppClosedTicks(), &elapsed)) elapsed = INT64_MAX;
    double seconds = WallClock::TicksToSeconds(std::max<std::int64_t>(elapsed, 0));
    // One decimal, as text and back, so logs and sums agree with what is shown.
    return std::strtod(fmt::format("{:.1f}", seconds).c_str(), nullptr);
}

int OfflineManager::HoursFor(double seconds) const {
    double hours = std::floor(seconds / 60.0 / 60.0);
    return static_cast<int>(std::clamp(hours, 0.0, static_cast<double>(std::max(maxElapsedHours, 0))));
}

int OfflineManager::ElapsedHours() const { return HoursFor(SecondsSinceAppClosed()); }

bool OfflineManager::CanGiveOfflineGems() const { return ElapsedHours() > 0; }

bool OfflineManager::Taken() const {
    bool taken = false;
    return offlineGemsTaken && offlineGemsTaken->TryGetValue(taken) && taken;
}

void OfflineManager::SetTaken(bool taken) {
    if (offlineGemsTaken) offlineGemsTaken->SetValue(taken);
}

void OfflineManager::GiveReward() {
    int level = 0;
    bool belowMinimum = currentLevel && currentLevel->TryGetValue(level) && level + 1 < MinimumLevel();
    if (Taken() || belowMinimum) {
        if (gemsToGive) gemsToGive->SetValue(0);
        return;
    }
    double seconds = SecondsSinceAppClosed();
    int hours = HoursFor(seconds);
    engine::Debug::LogFormat("Elapsed hours since last close: {0} ({1} seconds), clamped to {2}", hours, seconds,
                             maxElapsedHours);
    if (hours > 0) {
        int rate = 0;
        if (offlineGems) offlineGems->TryGetValue(rate);
        // In 64 bits and saturated: a large rate times the cap must not wrap into a debit.
        std::int64_t offer =
            std::clamp<std::int64_t>(static_cast<std::int64_t>(hours) * std::max(rate, 0), 0, INT32_MAX);
        SetTaken(false);
        if (gemsToGive) gemsToGive->SetValue(static_cast<int>(offer));
        engine::Debug::LogFormat("Offline gems to give: {0} ({1} gems/h)", offer, rate);
    } else {
        SetTaken(true);
        if (gemsToGive) gemsToGive->SetValue(0);
        engine::Debug::Log("Less than 1 hour has passed, no offline gems given");
    }
}

void OfflineManager::Awake() {
    SetTaken(false);
    if (onReady) onReady->AddOnInvoked(this, &OfflineManager::GiveReward);
}

void OfflineManager::OnDestroy() {
    if (onReady) onReady->RemoveOnInvoked(this, &OfflineManager::GiveReward);
}

void OfflineManager::OnGoingToBackground() {
    if (_inBackground) return;
    _inBackground = true;
    int pending = 0;
    if (gemsToGive) gemsToGive->TryGetValue(pending);
    if (pending == 0 || Taken()) SetAppClosedTicks(WallClock::NowTicks());
    SetTaken(false);
}

void OfflineManager::OnBackToForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    GiveReward();
}

// A phone reports going to the background as a pause and a focus loss; the desktop host
// reports focus loss and minimising. Either form counts once.
void OfflineManager::OnApplicationPause(bool paused) {
    if (paused)
        OnGoingToBackground();
    else
        OnBackToForeground();
}

void OfflineManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        OnGoingToBackground();
    else
        OnBackToForeground();
}

// Closing the desktop window does not always pass through a focus loss first: a quit counts
// as going to the background, so the close time of the session is never lost.
void OfflineManager::OnApplicationQuit() { OnGoingToBackground(); }

}  // namespace game
