#pragma once
// The level list and the environment themes ("Config/GameParams"). The level list repeats:
// a level index is taken modulo the number of levels; themes change every `levelsPerTheme`
// levels and repeat as well. The loader lives with the level types (it needs them whole).
#include <vector>

#include "platform/core/Assets.h"

namespace game {

class Level;
class LevelTheme;

class GameParams : public engine::Asset {
public:
    const char* TypeName() const override { return "GameParams"; }
    std::vector<Level*> levels;
    std::vector<LevelTheme*> levelThemes;
    int levelsPerTheme = 5;

    const std::vector<Level*>& Levels() const { return levels; }
    const std::vector<LevelTheme*>& LevelThemes() const { return levelThemes; }
    // Throws std::out_of_range on an empty list (an authoring error).
    Level* GetLevel(int levelIndex) const;
    LevelTheme* GetLevelTheme(int levelIndex) const;

    // The asset at "Config/GameParams", loaded on first use (null when missing).
    static GameParams* Instance();
};

}  // namespace game
