/*
 * Looks up a character's model and barrel templates by name, treating an empty name as no
 * template.
 */
#include "game/meta/CharacterType.h"

#include "platform/core/Templates.h"

namespace game {

engine::GameObject* CharacterType::Skin() const { return skin.empty() ? nullptr : engine::Templates::TryGet(skin); }

engine::GameObject* CharacterType::BarrelTemplate() const {
    return barrelTemplate.empty() ? nullptr : engine::Templates::TryGet(barrelTemplate);
}

}  // namespace game
