#include "game/rating/TryShowRatingOnEnable.h"

#include "game/rating/RatingPopup.h"
#include "game/rating/UIRatePopup.h"
#include "platform/core/GameObject.h"

namespace game {

void TryShowRatingOnEnable::OnEnable() {
    if (gamePanel && gamePanel->gameObject()->activeInHierarchy()) return;
    if (RatingPopup::Instance()) RatingPopup::TryShow();
}

}  // namespace game
