/*
 * Picks levels and themes from lists that repeat in both directions, and finds the asset that
 * holds them.
 */
#include "game/persistence/GameParams.h"

#include <stdexcept>

namespace game {

Level* GameParams::GetLevel(int levelIndex) const {
    if (levels.empty()) throw std::out_of_range("GameParams: the level list is empty");
    int n = static_cast<int>(levels.size());
    // The second modulo handles negatives: with 10 levels, index -1 gives -1, then 9, the last
    // level.
    return levels[static_cast<size_t>(((levelIndex % n) + n) % n)];
}

LevelTheme* GameParams::GetLevelTheme(int levelIndex) const {
    if (levelThemes.empty()) throw std::out_of_range("GameParams: the theme list is empty");
    int n = static_cast<int>(levelThemes.size());
    // A zero or negative setting counts as 1, avoiding division by zero.
    int per = levelsPerTheme > 0 ? levelsPerTheme : 1;
    int i = levelIndex / per;  // truncates toward zero
    return levelThemes[static_cast<size_t>(((i % n) + n) % n)];
}

GameParams* GameParams::Instance() {
    auto& reg = engine::AssetRegistry::Get();
    if (!reg.Contains("Config/GameParams")) return nullptr;
    return reg.TryFind<GameParams>("Config/GameParams");
}

}  // namespace game
