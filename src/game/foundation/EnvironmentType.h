#pragma once
// The environment of a level and of a character; the numbers equal the unlockable types
// Land, Water and Sky of the catalogue.
namespace game {

enum class EnvironmentType : int { Land = 0, Water = 1, Sky = 2 };

}  // namespace game
