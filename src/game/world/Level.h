#pragma once
// A level: its kind, its environment, the enemy it ends with and the template of the whole
// level (track spline, buildings, pickups, end section).
#include <string>

#include "game/meta/MetaTypes.h"
#include "platform/core/Assets.h"

namespace engine {
class GameObject;
}

namespace game {

enum class LevelType : int { Normal = 0, Bonus = 1 };

class Level : public engine::Asset {
public:
    ENGINE_TYPE_NAME(Level)
    LevelType levelType = LevelType::Normal;
    EnvironmentType environmentType = EnvironmentType::Land;
    // Index into the enemy's list of kinds.
    int enemyType = 0;
    // Name of the level's template (built by content, see engine::Templates).
    std::string levelTemplate;
    engine::GameObject* Template() const;
};

}  // namespace game
