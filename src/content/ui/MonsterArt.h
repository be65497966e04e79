#pragma once
// Portraits of the catalogue's monsters, drawn in code: each monster has its own figure (a
// kaiju, an ape, a three-headed hound, a sea serpent, a kraken, a shark, a wyvern, a firebird,
// a thunderbird, a monkey king on his cloud) in its name-tag colour, growing bigger, spikier
// and angrier with each evolution. Registered with the sprite library under the catalogue's
// names: "Icon_<name>", "Evolution1_<name>" .. "Evolution3_<name>", "Progression_<name>",
// "ProgressionFill_<name>" (the full figure) and "ProgressionEmpty_<name>" (its silhouette).
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Sprite;
}

namespace content::monster_art {

enum class Figure { Kaiju, Rex, Ape, MonkeyKing, Hound, Serpent, Kraken, Shark, Wyvern, Firebird, Thunderbird };

// The figure of a catalogue monster by its asset name (unknown names by their environment:
// 0 land, 1 water, 2 sky).
Figure FigureOf(const std::string& monsterName, int environment);

// A 256 x 256 portrait; evolution 0..2; `silhouette` draws only the outline shape, dark.
std::shared_ptr<engine::Sprite> Draw(Figure figure, engine::Color color, int evolution, bool silhouette = false);

// The sprite library makers for the names above (reads colour and environment from the catalogue).
void RegisterMonsterSprites();

}  // namespace content::monster_art
