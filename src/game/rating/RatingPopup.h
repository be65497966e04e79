#pragma once
// The publisher's star-rating prompt, one per scene: offered only when the internet is
// reachable, the player has played long enough in total and in this session, has not rated
// (in this version, when asked again after updates), has not opted out and has not postponed
// it. Good ratings go on to the store page.
#include <memory>
#include <string>

#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class INativePopup;
class RatingPopupView;

class RatingPopup : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(RatingPopup)
    ENGINE_REFERENCES(engine::MonoBehaviour, ratingPopupView, onInGameRated, onNativeFlowCompleted)
    static constexpr const char* kCumulatedPlayTimeKey = "VELTO_RP_CumulatedPlayTime";
    static constexpr const char* kRatedKey = "VELTO_RP_Rated";
    static constexpr const char* kRatedValueKey = "VELTO_RP_RatedValue";
    static constexpr const char* kLastRatedAppVersionKey = "VELTO_RP_LastRatedAppVersion";
    static constexpr const char* kPostponedTimeKey = "VELTO_RP_PostponedTime";
    static constexpr const char* kOptedOutKey = "VELTO_RP_OptedOut";

    engine::Ref<RatingPopupView> ratingPopupView;
    bool askAgainAfterUpdate = false;
    int minRatingToPublish = 4;
    int postPoneTimeInHours = 24;
    float totalPlayTimeBeforeShowingInSeconds = 240;
    float sessionPlayTimeBeforeShowingInSeconds = 120;
    std::string appStoreID;
    engine::CallbackList<int> onInGameRated;
    engine::CallbackList<> onNativeFlowCompleted;

    static RatingPopup* Instance();
    // The store-page opener used by every prompt (tests replace it).
    static std::shared_ptr<INativePopup>& NativePopup();

    static bool TryShow();
    static void Show();
    bool CanShowPopup() const;
    static float TotalPlayTime();
    bool PlayedEnoughInSession() const;
    bool Rated() const;
    static bool Postponed();
    static bool OptedOut();
    // The application version a rating counts for (tests replace it).
    static std::string& AppVersion();

    void Later();
    void Never();
    void Rate(int rating);
    static void OnNativeFlowEnded(bool rated);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static engine::Ref<RatingPopup> _instance;
};

}  // namespace game
