#include "platform/loop/FocusPause.h"

#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/GamePause.h"

namespace engine {
namespace {
struct State {
    PauseHold hold;
    bool waitingForTap = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void FocusPause::Lost() {
    State& s = S();
    s.waitingForTap = false;
    if (s.hold) return;
    s.hold = GamePause::Hold(PauseReason::FocusLoss);
    Debug::Log("Focus lost: the game is paused");
    Application::NotifyPause(true);  // the savers write now: a backgrounded phone app may be killed
}

void FocusPause::Regained() {
    State& s = S();
    if (s.hold) s.waitingForTap = true;
}

bool FocusPause::TakeTap() {
    State& s = S();
    if (!s.hold || !s.waitingForTap) return false;
    s.waitingForTap = false;
    s.hold.Release();
    Debug::Log("Tap to continue: the game resumes");
    Application::NotifyPause(false);
    return true;
}

bool FocusPause::paused() { return S().hold.held(); }
bool FocusPause::waitingForTap() { return S().waitingForTap; }

void FocusPause::Reset() {
    State& s = S();
    s.hold.Release();
    s.waitingForTap = false;
}

}  // namespace engine
