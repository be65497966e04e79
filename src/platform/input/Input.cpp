/*
 * Queues raw pointer, key and text events and turns them, once per Poll, into the state that the
 * getters read until the next Poll. Queue, script and frame state live in one static State reached
 * through S(). Poll lets an event source refill the queue, adds the scripted events that are due,
 * clears the one-frame flags and then applies the queue in order. It may stop early to keep two
 * presses apart, which leaves the remaining events queued for the next Poll.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"

namespace engine {

struct Input::State {
    struct Event {
        enum class Kind { Down, Move, Up, Key, Text } kind;
        Vector2 position{0};
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string text;
    };
    std::deque<Event> queue;
    // This frame's pointer state.
    bool held = false, pressed = false, released = false;
    bool releasePending = false;  // a press and release in one frame: release shows next frame
    Vector2 position{0};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::vector<ScriptedEvent> script;
    // Index of the first script event not yet queued.
    size_t scriptNext = 0;
    // Negative until a script or tap is set; Poll then skips the script.
    double scriptStart = -1;
    bool hookInstalled = false;
};

Input::State& Input::S() {
    static State s;
    return s;
}

// Button 0 is the one pointer; other buttons read as false.
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().pressed; }
bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().released; }
Vector2 Input::mousePosition() { return S().position; }
// The key getters index by the key's value without a check, so it must be below KeyCode::Count.
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[static_cast<size_t>(k)]; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[static_cast<size_t>(k)]; }
const std::string& Input::inputString() { return S().text; }

void Input::FeedPointerDown(const Vector2& p) { S().queue.push_back({State::Event::Kind::Down, p}); }
void Input::FeedPointerMove(const Vector2& p) { S().queue.push_back({State::Event::Kind::Move, p}); }
void Input::FeedPointerUp(const Vector2& p) { S().queue.push_back({State::Event::Kind::Up, p}); }
void Input::FeedKey(KeyCode k, bool down) { S().queue.push_back({State::Event::Kind::Key, {}, k, down}); }
void Input::FeedText(const std::string& t) {
    State::Event e{State::Event::Kind::Text};
    e.text = t;
    S().queue.push_back(e);
}

void Input::SetScript(std::vector<ScriptedEvent> events) {
    // A stable sort keeps events with equal times in the order given, so a Down listed before its
    // Up stays before it.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    S().script = std::move(events);
    S().scriptNext = 0;
    S().scriptStart = Time::unscaledTime();
}

void Input::ScriptTap(double at, const Vector2& pixel) {
    State& s = S();
    // Keep the events already due; add the tap relative to now.
    double base = s.scriptStart < 0 ? Time::unscaledTime() : s.scriptStart;
    // Script times count from scriptStart. With a script begun at 10 s, a tap asked for at 12 s
    // with `at` 0.5 gets time 2.5.
    double t = Time::unscaledTime() - base + at;
    // Events before scriptNext have already been queued and are dropped here. The others keep
    // their times, because the base stays the same.
    std::vector<ScriptedEvent> rest(s.script.begin() + static_cast<long>(s.scriptNext), s.script.end());
    rest.push_back({t, ScriptedEvent::Kind::Down, pixel});
    rest.push_back({t + 2.0 / 60.0, ScriptedEvent::Kind::Up, pixel});
    std::stable_sort(rest.begin(), rest.end(), [](auto& a, auto& b) { return a.time < b.time; });
    s.script = std::move(rest);
    s.scriptNext = 0;
    s.scriptStart = base;
}

namespace {
// The source and observer are kept outside State, so the assignment in Reset does not clear them.
std::function<void()>& EventSource() {
    static std::function<void()> source;
    return source;
}
std::function<void(const Input::AppliedEvent&)>& EventObserver() {
    static std::function<void(const Input::AppliedEvent&)> observer;
    return observer;
}
}  // namespace

void Input::SetEventSource(std::function<void()> source) { EventSource() = std::move(source); }
void Input::SetEventObserver(std::function<void(const AppliedEvent&)> observer) {
    EventObserver() = std::move(observer);
}

// True when no script is set. It counts events handed to the queue, so the last ones may still be
// waiting there.
bool Input::scriptFinished() { return S().scriptNext >= S().script.size(); }

void Input::Poll(double realTime) {
    State& s = S();
    // A source is the only input while it is set: a window's own pointer and keys would play
    // into a replay.
    if (EventSource()) {
        // Cleared before the source runs, so that the events it feeds stay.
        s.queue.clear();
        EventSource()();
    }
    // Scripted events that are due join the queue.
    while (s.scriptStart >= 0 && s.scriptNext < s.script.size() &&
           s.script[s.scriptNext].time <= realTime - s.scriptStart + 1e-9) {
        // The 1e-9 s of slack above lets an event due exactly now through despite rounding.
        const ScriptedEvent& e = s.script[s.scriptNext++];
        switch (e.kind) {
            case ScriptedEvent::Kind::Down: FeedPointerDown(e.position); break;
            case ScriptedEvent::Kind::Move: FeedPointerMove(e.position); break;
            case ScriptedEvent::Kind::Up: FeedPointerUp(e.position); break;
            case ScriptedEvent::Kind::KeyDown: FeedKey(e.key, true); break;
            case ScriptedEvent::Kind::KeyUp: FeedKey(e.key, false); break;
        }
    }
    // One-frame flags are cleared before new events are applied; held and keyHeld carry over
    // between frames.
    s.pressed = false;
    s.released = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();
    // Shown before the queue is applied, so a waiting Down finds held false and counts as a new
    // press. Down, Up, Down, Up in one frame gives a press in the first poll, a release and a
    // press in the second, and a release in the third.
    if (s.releasePending) {
        s.releasePending = false;
        s.released = true;
        s.held = false;
    }
    while (!s.queue.empty()) {
        State::Event e = std::move(s.queue.front());
        s.queue.pop_front();
        // The observer gets the event before it changes the state, even one that will change
        // nothing, such as an Up without a press. Text has no AppliedEvent kind.
        if (EventObserver() && e.kind != State::Event::Kind::Text) {
            using K = AppliedEvent::Kind;
            K kind = e.kind == State::Event::Kind::Down   ? K::Down
                     : e.kind == State::Event::Kind::Move ? K::Move
                     : e.kind == State::Event::Kind::Up   ? K::Up
                     : e.down                             ? K::KeyDown
                                                          : K::KeyUp;
            EventObserver()({kind, e.position, e.key});
        }
        switch (e.kind) {
            case State::Event::Kind::Down:
                s.position = e.position;
                // A Down while already held moves the pointer but is not a second press.
                if (!s.held) s.pressed = true;
                s.held = true;
                break;
            case State::Event::Kind::Move: s.position = e.position; break;
            case State::Event::Kind::Up:
                s.position = e.position;
                // An Up without a press moves the pointer but reports no release.
                if (!s.held) break;
                if (s.pressed) {
                    // Pressed and released within one frame: keep it held for this frame.
                    s.releasePending = true;
                } else {
                    s.held = false;
                    s.released = true;
                }
                break;
            case State::Event::Kind::Key: {
                auto i = static_cast<size_t>(e.key);
                // A code outside the array is ignored before it can be used as an index.
                if (i >= s.keyHeld.size()) break;
                // Key repeats do not raise keyDown again. Unlike the pointer, a key pressed and
                // released in one frame sets keyDown and keyUp together, and GetKey reads false.
                if (e.down && !s.keyHeld[i]) s.keyDown[i] = true;
                if (!e.down && s.keyHeld[i]) s.keyUp[i] = true;
                s.keyHeld[i] = e.down;
                break;
            }
            case State::Event::Kind::Text: s.text += e.text; break;
        }
        // A second press in the same frame waits for the next frame.
        if (s.releasePending && !s.queue.empty() && s.queue.front().kind == State::Event::Kind::Down) break;
    }
}

void Input::Reset() {
    // Carried over so that a later InstallFrameHook does not register Poll a second time, which
    // would clear the one-frame flags twice a frame.
    bool hook = S().hookInstalled;
    S() = State{};
    S().hookInstalled = hook;
}

void Input::InstallFrameHook() {
    if (S().hookInstalled) return;
    S().hookInstalled = true;
    Engine::Get().AddHook(
        FramePhase::InputPoll, 0, [](float) { Poll(Time::unscaledTime()); }, "input");
    Engine::Get().AddResetHandler([] { Reset(); });
}

}  // namespace engine
