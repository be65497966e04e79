/*
 * Decides when the star prompt may appear and records the player's answer in SaveData. TryShow
 * puts the scene's single instance through the gates in CanShowPopup, while Show skips them and
 * opens the view directly. Later, Never and Rate write the keys those gates read the next time.
 * Rate then goes either to the store opener or straight to OnNativeFlowEnded, which raises the
 * completion event and hides the view.
 */
#include "game/rating/RatingPopup.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "game/meta/WallClock.h"
#include "game/persistence/SaveData.h"
#include "game/rating/INativePopup.h"
#include "game/rating/RatingPopupView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"

namespace game {

engine::Ref<RatingPopup> RatingPopup::_instance;

namespace {
double SessionTime() { return engine::Time::realtimeSinceStartup(); }

// The stored postponement; a text that is not a decimal tick count reads as not postponed.
std::int64_t PostponedUntil() {
    const std::string text = SaveData::GetString(RatingPopup::kPostponedTimeKey, "0");
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a valid number.
    errno = 0;
    char* end = nullptr;
    long long ticks = std::strtoll(text.c_str(), &end, 10);
    // The end checks reject text with no digits and text with a tail, such as "12x".
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0;
    return ticks;
}
}  // namespace

RatingPopup* RatingPopup::Instance() { return _instance.get(); }

std::shared_ptr<INativePopup>& RatingPopup::NativePopup() {
    static std::shared_ptr<INativePopup> popup = std::make_shared<AndroidNativePopup>();
    return popup;
}

std::string& RatingPopup::AppVersion() {
    static std::string version = engine::Application::version();
    return version;
}

void RatingPopup::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Debug::LogError("RatingPopup twice in the scene, deleting ...");
        engine::Object::Destroy(this);
    } else {
        _instance = this;
    }
    engine::Debug::LogFormat("Last rated app version: {0}", SaveData::GetString(kLastRatedAppVersionKey, ""));
    if (NativePopup()) NativePopup()->Init(appStoreID);
}

void RatingPopup::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the instance that stays.
    if (_instance.get() == this) _instance = nullptr;
}

float RatingPopup::TotalPlayTime() {
    return SaveData::GetFloat(kCumulatedPlayTimeKey, 0.f) + static_cast<float>(SessionTime());
}

void RatingPopup::OnApplicationQuit() {
    if (_instance.get() != this) return;
    // The stored total must be written once per run, at its end: TotalPlayTime adds the whole
    // session to it, so after an earlier write the same seconds would count twice.
    SaveData::SetFloat(kCumulatedPlayTimeKey, TotalPlayTime());
    SaveData::Save();
}

bool RatingPopup::PlayedEnoughInSession() const { return SessionTime() > sessionPlayTimeBeforeShowingInSeconds; }

bool RatingPopup::Rated() const {
    if (SaveData::GetInt(kRatedKey, 0) != 1) return false;
    // With askAgainAfterUpdate on, a rating given in 1.0 no longer counts once the version is 1.1.
    return !askAgainAfterUpdate || AppVersion() == SaveData::GetString(kLastRatedAppVersionKey, "");
}

bool RatingPopup::Postponed() { return WallClock::NowTicks() < PostponedUntil(); }

bool RatingPopup::OptedOut() { return SaveData::GetInt(kOptedOutKey, 0) == 1; }

bool RatingPopup::CanShowPopup() const {
    // Both time limits are strict. With the defaults, 200 stored seconds and a 121 second session
    // pass (321 > 240, 121 > 120), while a first session must run past 240.
    return engine::Application::internetReachability != engine::NetworkReachability::NotReachable && !OptedOut() &&
           !Rated() && !Postponed() && TotalPlayTime() > totalPlayTimeBeforeShowingInSeconds && PlayedEnoughInSession();
}

bool RatingPopup::TryShow() {
    RatingPopup* popup = Instance();
    if (!popup) {
        engine::Debug::LogError("No instance of RatingPopup was present in the scene. Cannot show Popup.");
        return false;
    }
    if (!popup->CanShowPopup()) return false;
    Show();
    return true;
}

void RatingPopup::Show() {
    RatingPopup* popup = Instance();
    if (!popup) {
        engine::Debug::LogError("No instance of RatingPopup was present in the scene. Cannot show Popup.");
        return;
    }
    if (popup->ratingPopupView) popup->ratingPopupView->Show();
}

void RatingPopup::Later() {
    // The default 24 hours become 86400 seconds, then ticks, stored as the decimal text that
    // PostponedUntil parses.
    const std::int64_t until = WallClock::NowTicks() + WallClock::SecondsToTicks(postPoneTimeInHours * 3600.0);
    SaveData::SetString(kPostponedTimeKey, std::to_string(until));
    if (ratingPopupView) ratingPopupView->Hide();
}

void RatingPopup::Never() {
    SaveData::SetInt(kOptedOutKey, 1);
    if (ratingPopupView) ratingPopupView->Hide();
}

void RatingPopup::Rate(int rating) {
    onInGameRated.Invoke(rating);
    SaveData::SetInt(kRatedKey, 1);
    // Only the stored value is clamped; listeners and the publish threshold get the rating as
    // passed in.
    SaveData::SetInt(kRatedValueKey, std::clamp(rating, 0, 5));
    SaveData::SetString(kLastRatedAppVersionKey, AppVersion());
    // With the default minimum of 4, a 3 ends the flow here and a 4 goes on to the store.
    if (rating < minRatingToPublish) {
        OnNativeFlowEnded(false);
        return;
    }
    if (NativePopup())
        NativePopup()->Show(&RatingPopup::OnNativeFlowEnded);
    else
        OnNativeFlowEnded(false);
}

void RatingPopup::OnNativeFlowEnded(bool) {
    RatingPopup* popup = Instance();
    if (!popup) return;
    popup->onNativeFlowCompleted.Invoke();
    if (popup->ratingPopupView) popup->ratingPopupView->Hide();
}

}  // namespace game
