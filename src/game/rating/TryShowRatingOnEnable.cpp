#include "game/rating/TryShowRatingOnEnable.h"

#include "game/rating/RatingPopup.h"
#include "game/rating/UIRatePopup.h"
#include "platform/core/GameObject.h"

namespace game {

// Asked once the screen's objects have woken, so the game's own panel has decided by then.
void TryShowRatingOnEnable::Start() {
    if (gamePanel && gamePanel->gameObject()->activeInHierarchy()) return;
    if (RatingPopup::Instance()) RatingPopup::TryShow();
}

}  // namespace game
