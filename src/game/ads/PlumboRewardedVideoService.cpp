/*
 * Plays a whole rewarded show synchronously and tells the listeners about each stage.
 * ShowRewardedVideo stores the placement and callback, raises the showing flag, then runs the
 * started, rewarded and closed handlers in that order; the last one clears the placement and
 * lowers the flag. The flag setters notify only on a change, and all notifications go through
 * Notify.
 */
#include "game/ads/PlumboRewardedVideoService.h"

#include "platform/core/Log.h"

namespace game {

// Because it walks a copy, a listener added during a round is first told in the next one, and one
// removed during a round is still told in this one.
template <class F>
void PlumboRewardedVideoService::Notify(F&& tell) {
    // Last added first; a listener may add or remove listeners while being told.
    std::vector<Entry> snapshot = listeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!it->listener) continue;
        // Looked up right before each call, so an object destroyed by an earlier listener in the
        // same round is skipped.
        if (it->objectId && !engine::ObjectRegistry::Lookup(it->objectId)) continue;
        tell(*it->listener);
    }
}

void PlumboRewardedVideoService::Awake() {
    ServiceProvider<IRewardedVideoService>::Set(this);
    SetRewardedVideoAdShowing(false);
    SetRewardedVideoAdAvailable(true);
}

void PlumboRewardedVideoService::SetRewardedVideoAdAvailable(bool value) {
    // The optional starts empty, so the first write notifies even when it is false.
    if (m_isRewardedVideoAdAvailable && *m_isRewardedVideoAdAvailable == value) return;
    m_isRewardedVideoAdAvailable = value;
    Notify([value](IRewardedVideoListener& l) { l.OnRewardedVideoAvailabilityChanged(value); });
}

void PlumboRewardedVideoService::SetRewardedVideoAdShowing(bool value) {
    if (m_isRewardedVideoAdShowing && *m_isRewardedVideoAdShowing == value) return;
    m_isRewardedVideoAdShowing = value;
    Notify([value](IRewardedVideoListener& l) { l.OnRewardedVideoAdShowingChanged(value); });
}

void PlumboRewardedVideoService::AddListener(IRewardedVideoListener* listener) {
    Entry e{listener, 0};
    // Listeners that are not engine objects keep id 0 and skip the liveness check, so they must
    // unregister before they die.
    if (auto* object = dynamic_cast<engine::Object*>(listener)) e.objectId = object->GetInstanceID();
    listeners.push_back(e);
}

void PlumboRewardedVideoService::RemoveListener(IRewardedVideoListener* listener) {
    // Removes the first match only: a listener added twice needs two removals.
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
        if (it->listener == listener) {
            listeners.erase(it);
            return;
        }
}

void PlumboRewardedVideoService::InformAdVideoSuggested(const std::string& placement) {
    Notify([&](IRewardedVideoListener& l) { l.OnRewardedVideoAdSuggested(placement); });
}

bool PlumboRewardedVideoService::ShowRewardedVideo(const std::string& placement, RewardCallback callback) {
    if (isRewardedVideoAdShowing()) {
        engine::Debug::LogError("Can't display RV:" + placement +
                                " now, there's another RV:" + currentRewardedVideoAdPlacement_ + " showing.");
        return false;
    }
    currentRewardedVideoAdPlacement_ = placement;
    currentOnRewardedVideoAdRewardedCallback = std::move(callback);
    // Raised before the stages run, so a nested ShowRewardedVideo from a listener or the reward
    // callback is refused until the close handler lowers it.
    SetRewardedVideoAdShowing(true);
    OnRewardedVideoAdStarted({});
    OnRewardedVideoAdRewarded({});
    OnRewardedVideoAdClosed({});
    SetRewardedVideoAdAvailable(true);
    return true;
}

void PlumboRewardedVideoService::OnRewardedVideoAdStarted(const std::string&) {
    // A local copy keeps the name stable for the whole round, whatever happens to the member.
    std::string p = currentRewardedVideoAdPlacement_;
    Notify([&](IRewardedVideoListener& l) { l.OnRewardedVideoAdStarted(p); });
}

void PlumboRewardedVideoService::OnRewardedVideoAdRewarded(const std::string&) {
    std::string p = currentRewardedVideoAdPlacement_;
    Notify([&](IRewardedVideoListener& l) { l.OnRewardedVideoAdRewarded(p); });
    // Moved out and cleared before the call, so one show cannot pay its reward twice.
    RewardCallback callback = std::move(currentOnRewardedVideoAdRewardedCallback);
    currentOnRewardedVideoAdRewardedCallback = nullptr;
    if (callback) callback();
}

void PlumboRewardedVideoService::OnRewardedVideoAdClosed(const std::string&) {
    std::string p = currentRewardedVideoAdPlacement_;
    Notify([&](IRewardedVideoListener& l) { l.OnRewardedVideoAdClosed(p); });
    // Cleared before the flag drops, so listeners told that showing ended already see an empty
    // placement.
    currentRewardedVideoAdPlacement_.clear();
    SetRewardedVideoAdShowing(false);
}

void PlumboRewardedVideoService::OnRewardedVideoAdShowFailed(const std::string&) {
    std::string p = currentRewardedVideoAdPlacement_;
    Notify([&](IRewardedVideoListener& l) { l.OnRewardedVideoAdShowFailed(p); });
    currentRewardedVideoAdPlacement_.clear();
    SetRewardedVideoAdShowing(false);
}

void PlumboRewardedVideoService::OnRewardedVideoAdClicked(const std::string&) {
    std::string p = currentRewardedVideoAdPlacement_;
    Notify([&](IRewardedVideoListener& l) { l.OnRewardedVideoAdClicked(p); });
}

void PlumboRewardedVideoService::OnRewardedVideoAvailabilityChanged(bool available, const std::string&) {
    SetRewardedVideoAdAvailable(available);
}

}  // namespace game
