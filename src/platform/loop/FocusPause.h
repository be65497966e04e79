#pragma once
// A phone's lifecycle: when the game loses focus or is minimised it pauses (game time, routines,
// sound: a PauseReason::FocusLoss hold) and tells the savers to write (Application::NotifyPause).
// Getting focus back does not throw the player into a running fight: the game waits for a tap,
// which resumes it and is not passed on as a press.
namespace engine {

class FocusPause {
public:
    // The window lost focus or was minimised (twice in a row counts once).
    static void Lost();
    // Focus is back: the game stays paused until the next tap.
    static void Regained();
    // A press arrived. True when it was the tap that resumes the game (the caller drops it).
    static bool TakeTap();

    static bool paused();
    static bool waitingForTap();
    // Drops the state with the engine's reset.
    static void Reset();
};

}  // namespace engine
