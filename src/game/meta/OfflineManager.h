#pragma once
// Turns the time the game spent in the background or closed into a gem offer: full hours,
// capped, at the offline-income upgrade's rate. The close time is stored as ticks under
// "AppClosedTicks" when the game goes to the background without a pending offer, so a
// pending offer keeps growing (up to the cap) until it is claimed.
#include <cstdint>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class OfflineManager : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(OfflineManager)
    static constexpr const char* kAppClosedTicksKey = "AppClosedTicks";

    int maxElapsedHours = 24;
    IntScriptableData* offlineGems = nullptr;  // gems per hour
    IntScriptableData* gemsToGive = nullptr;
    BoolScriptableData* offlineGemsTaken = nullptr;
    ScriptableEvent<>* onReady = nullptr;
    IntScriptableData* currentLevel = nullptr;

    // The stored close time; now when none is stored.
    std::int64_t AppClosedTicks() const;
    void SetAppClosedTicks(std::int64_t ticks);
    // Rounded to one decimal; negative when the close time lies in the future.
    double SecondsSinceAppClosed() const;
    int ElapsedHours() const;
    bool CanGiveOfflineGems() const;
    void GiveReward();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    int HoursFor(double seconds) const;
    bool Taken() const;
    void SetTaken(bool taken);
    void OnGoingToBackground();
    void OnBackToForeground();
    bool _inBackground = false;
};

}  // namespace game
