#pragma once
namespace game {
class LevelTransition;
}

namespace content {

// The full-screen iris that covers the screen around every reload (on top of everything).
game::LevelTransition* BuildFadeMask();

}  // namespace content
