/*
 * Keeps the game paused from the loss of focus until a tap after its return, using one shared
 * pause hold and a flag. Lost takes the hold, Regained arms the flag, and TakeTap needs both
 * before it releases the hold and announces the resume.
 */
#include "platform/loop/FocusPause.h"

#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/GamePause.h"

namespace engine {
namespace {
struct FocusPauseState {
    PauseHold hold;
    bool waitingForTap = false;
};
FocusPauseState& SharedFocusPauseState() {
    static FocusPauseState s;
    return s;
}
}  // namespace

void FocusPause::Lost() {
    FocusPauseState& s = SharedFocusPauseState();
    // Disarms a tap still awaited from an earlier return: after Lost, Regained, Lost, another
    // Regained is needed before a tap counts.
    s.waitingForTap = false;
    if (s.hold) return;
    s.hold = GamePause::Hold(PauseReason::FocusLoss);
    Debug::Log("Focus lost: the game is paused");
    Application::NotifyPause(true);  // the savers write now: a backgrounded phone app may be killed
}

void FocusPause::Regained() {
    FocusPauseState& s = SharedFocusPauseState();
    if (s.hold) s.waitingForTap = true;
}

bool FocusPause::TakeTap() {
    FocusPauseState& s = SharedFocusPauseState();
    if (!s.hold || !s.waitingForTap) return false;
    s.waitingForTap = false;
    s.hold.Release();
    Debug::Log("Tap to continue: the game resumes");
    Application::NotifyPause(false);
    return true;
}

bool FocusPause::paused() { return SharedFocusPauseState().hold.held(); }
bool FocusPause::waitingForTap() { return SharedFocusPauseState().waitingForTap; }

// Unlike TakeTap, this does not call Application::NotifyPause.
void FocusPause::Reset() {
    FocusPauseState& s = SharedFocusPauseState();
    s.hold.Release();
    s.waitingForTap = false;
}

}  // namespace engine
