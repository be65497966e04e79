/*
 * Resolves the level's template from its stored name at each call.
 */
#include "game/world/Level.h"

#include "platform/core/Templates.h"

namespace game {

engine::GameObject* Level::Template() const { return engine::Templates::Get(levelTemplate); }

}  // namespace game
