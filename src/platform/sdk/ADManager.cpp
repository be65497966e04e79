/*
 * Forwards ad requests to the channel bridge and pairs each ad's end with the caller waiting for
 * it. Two maps keyed by position name hold the state: callbacks with the session their open
 * returned, and areas waiting for an ad to become ready. OpenAd fills the first and a matching
 * OnAdResult empties it; OpenYsAdWhenReady fills the second and Poll retries it. CloseAd drops one
 * name from both maps, Reset drops everything.
 */
#include "platform/sdk/ADManager.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/loop/Time.h"
#include "platform/sdk/ChannelSdk.h"

namespace engine {

ADManager* ADManager::Instance() {
    static ADManager manager;
    // Runs on every call, not only when the manager is first built.
    ChannelSdk::EnsureHooked();
    return &manager;
}

void ADManager::OpenAd(const std::string& name, AdResultCallback callback) {
    IChannelBridge& bridge = ChannelSdk::Bridge();
    if (!bridge.isAdReady(name)) {
        // Nothing opens, so nothing may wait for an answer that would then come from a later open.
        callbacks_.erase(name);
        Debug::LogFormat("ADManager.OpenAd: {0} is not ready", name);
        return;
    }
    std::string session = bridge.openAd(name);
    // No session: no end will be reported, so nobody may wait for one.
    if (callback && !session.empty())
        callbacks_[name] = Awaited{std::move(callback), std::move(session)};
    else
        callbacks_.erase(name);
}

std::string ADManager::AwaitedSession(const std::string& name) const {
    auto it = callbacks_.find(name);
    return it == callbacks_.end() ? std::string() : it->second.session;
}

bool ADManager::IsAdReady(const std::string& name) { return ChannelSdk::Bridge().isAdReady(name); }

bool ADManager::IsAdBeOpenInLevel(const std::string& name, int level) {
    return ChannelSdk::Bridge().isAdBeOpenInLevel(name, level);
}

void ADManager::CloseAd(const std::string& name) {
    callbacks_.erase(name);
    whenReady_.erase(name);
    ChannelSdk::Bridge().closeAd(name);
}

void ADManager::OpenNativeAd(const AdArea& area, const std::string& name) {
    ChannelSdk::Bridge().openYsAd(name, area.width, area.height, area.x, area.y, 0);
}

void ADManager::OpenYsAdWhenReady(const AdArea& area, const std::string& name) {
    if (whenReady_.count(name)) {
        Debug::LogWarning("Don't open same adName repeated!");
        return;
    }
    WhenReady& entry = whenReady_[name];
    entry.area = area;
    // The first check happens right below, so the next one is due a full interval later.
    entry.nextCheck = Time::unscaledTime() + kReadyCheckInterval;
    TryOpenWhenReady(name, entry);
}

bool ADManager::TryOpenWhenReady(const std::string& name, WhenReady& entry) {
    IChannelBridge& bridge = ChannelSdk::Bridge();
    if (!bridge.isAdReady(name)) return false;
    // Set before the bridge call, because a CloseAd from inside that call erases the entry and the
    // reference with it.
    entry.opened = true;
    bridge.openYsAd(name, entry.area.width, entry.area.height, entry.area.x, entry.area.y, 1);
    return true;
}

bool ADManager::IsWaitingWhenReady(const std::string& name) const {
    auto it = whenReady_.find(name);
    return it != whenReady_.end() && !it->second.opened;
}

void ADManager::Poll(double now) {
    // Names may be closed from inside the bridge call: walk a snapshot of the due names.
    std::vector<std::string> due;
    // The small slack keeps rounding from delaying a check that is due exactly at `now`.
    for (auto& [name, entry] : whenReady_)
        if (!entry.opened && entry.nextCheck <= now + 1e-9) due.push_back(name);
    for (const std::string& name : due) {
        // An earlier bridge call in this loop may have closed or opened this name, so it is looked
        // up again.
        auto it = whenReady_.find(name);
        if (it == whenReady_.end() || it->second.opened) continue;
        // Counted from `now`, not from the missed time: a check due at 5.0 but polled at 8.3 is
        // next due at 9.3, so a long pause causes one check and not a burst.
        it->second.nextCheck = now + kReadyCheckInterval;
        TryOpenWhenReady(name, it->second);
    }
}

void ADManager::OnAdResult(const std::string& text) {
    ADResultParam details(text);
    if (!details.wellFormed()) {
        Debug::LogWarningFormat("ADManager: malformed ad result \"{0}\" ignored", text);
        return;
    }
    const std::string& name = details.GetPositionName();
    auto it = callbacks_.find(name);
    if (name.empty() || it == callbacks_.end()) {
        Debug::LogFormat("ADManager: ad result for \"{0}\" has no callback", name);
        return;
    }
    std::string session = details.GetValue("sid");
    // The session tells two shows of one position apart, so a late end of the first cannot use up
    // the callback of the second.
    if (session != it->second.session) {
        Debug::LogWarningFormat("ADManager: ad result for \"{0}\" of session \"{1}\" ignored (waiting for \"{2}\")",
                                name, session, it->second.session);
        return;
    }
    // Dropped before the call, so the callback may open the same position again.
    AdResultCallback callback = std::move(it->second.callback);
    callbacks_.erase(it);
    // A std::exception from the callback is logged here and does not reach whoever delivered the
    // result. The registration is already gone, so the callback is not tried again.
    try {
        callback(details.GetResult(), details);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("ADManager: ad callback for ") + name + " failed: " + e.what());
    }
}

void ADManager::Reset() {
    callbacks_.clear();
    whenReady_.clear();
}

}  // namespace engine
