/*
 * Passes a touched zone's multiplier on to the GameManager and the HUD, but only when it beats the
 * stored one.
 */
#include "game/player/CheckScoreMultiplier.h"

#include "game/level/EndSection.h"
#include "game/level/GameManager.h"
#include "game/level/GameHud.h"
#include "platform/physics/Collider.h"

namespace game {

void CheckScoreMultiplier::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("ScoreMultiplier")) return;
    auto* zone = other->gameObject()->GetComponent<ScoreMultiplier>();
    GameManager* gm = GameManager::instance();
    // With 3 stored, a zone of 2 or 3 stops here, so the HUD recalculates only on a rise.
    if (!zone || !gm || zone->scoreMultiplierAmount <= gm->scoreMultiplierAmount) return;
    gm->scoreMultiplierAmount = zone->scoreMultiplierAmount;
    if (GameHud* ui = GameHud::Current()) ui->CalculateCoinsCollected(zone->scoreMultiplierAmount);
}

}  // namespace game
