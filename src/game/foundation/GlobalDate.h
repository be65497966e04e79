#pragma once
// Process-wide state that survives scene reloads.
#include <string>

namespace game {

class GlobalDate {
public:
    enum class GameState : int { NONE = 0, MENU = 1, PLAY = 2, SHOP = 3, SUCCESS = 4, FAIL = 5 };
    // The distribution channel: "oppo" until boot stores the channel SDK's answer.
    static std::string channel;
    static GameState gameState;
    static bool isOpenBanner;
};

}  // namespace game
