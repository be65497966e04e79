#pragma once
// The primary pointer (mouse, touch or a script standing in for a finger) and keys.
// Positions are in pixels with the origin at the bottom-left of the screen.
// The host (or a script, the autopilot, a test) feeds raw events; once per frame, at the
// start, they become this frame's state: pressed this frame, held, released this frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class KeyCode : int {
    None = 0,
    Escape,  // also the Android back key
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    F5,  // development builds: reload the tuning files
    F12,
    BackQuote,
    W,  // the test movement component's forward key
    Count
};

class Input {
public:
    // Game side (valid during the frame).
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Feed side: events are queued and applied at the next poll, in order, so a press and a
    // release inside one frame still count as a press this frame (and a release next frame).
    static void FeedPointerDown(const Vector2& pixel);
    static void FeedPointerMove(const Vector2& pixel);
    static void FeedPointerUp(const Vector2& pixel);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& utf8);

    // A script of timed events in seconds of real time since the script was set.
    struct ScriptedEvent {
        double time;
        enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        Vector2 position{0};
        KeyCode key = KeyCode::None;
    };
    static void SetScript(std::vector<ScriptedEvent> events);
    // A tap (down, then up two frames later) at a position, `at` seconds of real time from now.
    static void ScriptTap(double at, const Vector2& pixel);
    static bool scriptFinished();

    // Loop side: applies queued and due scripted events. Registered on the input-poll phase.
    static void Poll(double realTime);
    static void Reset();
    static void InstallFrameHook();

    // Input logs: the source runs at the start of every poll (a replay feeds its events there);
    // the observer sees every pointer and key event as it is applied (a recorder writes it down).
    // While a source is set it is the only input (what the host fed since the last poll is
    // dropped). Text typed is not observed. Both outlive Reset.
    struct AppliedEvent {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        Vector2 position{0};
        KeyCode key = KeyCode::None;
    };
    static void SetEventSource(std::function<void()> source);
    static void SetEventObserver(std::function<void(const AppliedEvent&)> observer);

private:
    struct State;
    static State& S();
};

}  // namespace engine
