/*
 * Polls the game state, the gem value and the player's spline position each frame and writes them
 * to the run's widgets. The last total shown is remembered, so a rise between frames becomes the
 * pop's text.
 */
#include "game/ui/RunFeedback.h"

#include <algorithm>
#include <string>

#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/loop/Time.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void RunFeedback::Update() {
    GameManager* gm = GameManager::instance();
    const bool running = gm && gm->gameState == GameManager::GameState::Playing;
    if (panel && panel->activeSelf() != running) panel->SetActive(running);
    if (!running) {
        // -1 means no total shown yet, so a new run's first frame writes the count without a pop.
        _shownGems = -1;
        return;
    }
    const int gems = collectedGems ? collectedGems->Value() : 0;
    if (_shownGems >= 0 && gems > _shownGems && gemPop) {
        // Going from 3 to 5 within one frame gives "+2".
        gemPop->text = "+" + std::to_string(gems - _shownGems);
        // Off and on again: its pop plays from the start for every gem.
        gemPop->gameObject()->SetActive(false);
        gemPop->gameObject()->SetActive(true);
        _popLeft = popSeconds;
    }
    if (gemCount && gems != _shownGems) gemCount->text = std::to_string(gems);
    _shownGems = gems;
    if (_popLeft > 0) {
        _popLeft -= engine::Time::deltaTime();
        if (_popLeft <= 0 && gemPop) gemPop->gameObject()->SetActive(false);
    }
    // gm cannot be null here, since running requires it.
    Character_Controller* player = gm->charCon.get();
    engine::SplineFollower* follower = player ? player->splineFollower.get() : nullptr;
    if (progressFill && follower)
        progressFill->fillAmount = static_cast<float>(std::clamp(follower->GetPercent(), 0.0, 1.0));
}

}  // namespace game
