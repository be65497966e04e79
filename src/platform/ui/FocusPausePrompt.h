#pragma once
// The visible half of the focus pause: while the game is paused for lost focus (and, once focus
// is back, until the tap that continues) a prompt covers the paused game. The prompt's look is
// authored by the game: `build` makes its root the first time it is needed (and again after a
// world reset destroyed it); the prompt is kept across scene loads. The tap that continues never
// reaches the game (the host hands it to FocusPause::TakeTap), and the prompt's backdrop takes
// any press that would.
#include <functional>

namespace engine {

class GameObject;

class FocusPausePrompt {
public:
    using Builder = std::function<GameObject*()>;
    // Installs the frame hook that shows and hides the prompt (once per process; a second call
    // replaces the builder).
    static void Install(Builder build);
    // The prompt's root when it has been built and not destroyed (shown or hidden).
    static GameObject* current();
    static bool shown();
};

}  // namespace engine
