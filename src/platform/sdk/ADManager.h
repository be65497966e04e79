#pragma once
// The channel SDK's ad manager. Usable from the first frame through Instance(); every call
// goes to the installed channel bridge.
//   OpenAd(name, cb)             opens the position when the channel has it ready (else
//                                nothing); `cb` is kept for that name and called once, on the
//                                frame loop, with (result, details) when the ad ends, then dropped.
//   OpenYsAdWhenReady(area, name) checks readiness now and every second of real time and opens
//                                the ad in `area` once it is ready; the name stays registered
//                                until CloseAd, and a repeat is refused.
#include <functional>
#include <map>
#include <string>

#include "platform/sdk/ADResultParam.h"
#include "platform/sdk/ChannelBridge.h"

namespace engine {

using AdResultCallback = std::function<void(bool result, const ADResultParam& details)>;

class ADManager {
public:
    static constexpr double kReadyCheckInterval = 1.0;

    static ADManager* Instance();

    // One callback per name: a later open of the same name replaces it (a null callback
    // clears it), so one ad's end never pays two callers and never an earlier, stale one.
    void OpenAd(const std::string& name, AdResultCallback callback = nullptr);
    bool IsAdReady(const std::string& name);
    // Whether the channel allows the position at this 1-based level.
    bool IsAdBeOpenInLevel(const std::string& name, int level);
    // Closes the ad, forgets its callback and cancels a pending open-when-ready.
    void CloseAd(const std::string& name);
    void OpenNativeAd(const AdArea& area, const std::string& name);
    void OpenYsAdWhenReady(const AdArea& area, const std::string& name);

    // Channel side: one result text, dispatched now to the callback of its position name when
    // its session id is the one the open was answered with. A malformed, foreign (no callback),
    // stale (another session) or repeated answer is logged and ignored: it never pays.
    void OnAdResult(const std::string& text);
    // Re-checks the open-when-ready names that are due at `now` (seconds of real time).
    void Poll(double now);
    // Drops every callback and registration (engine reset).
    void Reset();

    bool HasCallback(const std::string& name) const { return callbacks_.count(name) != 0; }
    // The session the callback of `name` waits for ("" when none).
    std::string AwaitedSession(const std::string& name) const;
    bool IsWaitingWhenReady(const std::string& name) const;
    bool IsRegisteredWhenReady(const std::string& name) const { return whenReady_.count(name) != 0; }

private:
    struct WhenReady {
        AdArea area;
        double nextCheck = 0;
        bool opened = false;
    };
    bool TryOpenWhenReady(const std::string& name, WhenReady& entry);

    struct Awaited {
        AdResultCallback callback;
        std::string session;
    };
    std::map<std::string, Awaited> callbacks_;
    std::map<std::string, WhenReady> whenReady_;
};

}  // namespace engine
