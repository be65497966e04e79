/*
 * Defines the static members with their starting values, which hold until other code assigns them.
 */
#include "game/foundation/GlobalDate.h"

namespace game {

std::string GlobalDate::channel = "oppo";
GlobalDate::GameState GlobalDate::gameState = GlobalDate::GameState::NONE;
bool GlobalDate::isOpenBanner = false;

}  // namespace game
