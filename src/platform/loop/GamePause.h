#pragma once
// The game's pause: while any owner holds a pause, game time stands still (the frame loop adds
// no scaled time, so fixed steps, physics, routines and delayed calls in game time, tweens and
// animation on game time all wait) and the audio facility holds every playing sound. Real time
// keeps running, so ad countdowns, pacing intervals and the finger go on. Several owners can
// pause at once for their own reasons (a full-screen ad, the window losing focus, the debug
// console); the game resumes when the last hold is released. The game's own time scale is a
// separate setting and survives a pause untouched.
//
//   engine::PauseHold hold = engine::GamePause::Hold(engine::PauseReason::Ad);
//   ...            // paused while `hold` lives
//   hold.Release();  // or let it go out of scope
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Callback.h"

namespace engine {

enum class PauseReason : std::uint8_t { Ad, FocusLoss, Console, ExitDialog, Count };
const char* PauseReasonName(PauseReason reason);

class PauseHold;

class GamePause {
public:
    // Takes a hold; the game stays paused until the returned hold is released or destroyed.
    [[nodiscard]] static PauseHold Hold(PauseReason reason);
    static bool IsPaused() { return total_ > 0; }
    static bool IsHeld(PauseReason reason) { return counts_[Index(reason)] > 0; }
    static int HoldCount(PauseReason reason) { return counts_[Index(reason)]; }
    // "ad+console", or "" when running: for logs and the autopilot.
    static std::string Describe();
    // Raised with true when the first hold is taken and false when the last one goes.
    static CallbackList<bool>& changed();
    // Drops every hold (a fresh start); holds taken before stay released for good.
    static void Reset();

private:
    friend class PauseHold;
    static std::size_t Index(PauseReason r) { return static_cast<std::size_t>(r); }
    static void Take(PauseReason reason);
    static void Give(PauseReason reason, std::uint64_t epoch);
    static std::array<int, static_cast<std::size_t>(PauseReason::Count)> counts_;
    static int total_;
    static std::uint64_t epoch_;
};

// One owner's hold on the pause. Movable, not copyable; releasing twice is harmless.
class PauseHold {
public:
    PauseHold() = default;
    PauseHold(PauseHold&& o) noexcept { *this = std::move(o); }
    PauseHold& operator=(PauseHold&& o) noexcept;
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;
    ~PauseHold() { Release(); }

    void Release();
    bool held() const { return held_; }
    explicit operator bool() const { return held_; }

private:
    friend class GamePause;
    PauseHold(PauseReason reason, std::uint64_t epoch) : reason_(reason), epoch_(epoch), held_(true) {}
    PauseReason reason_ = PauseReason::Ad;
    std::uint64_t epoch_ = 0;
    bool held_ = false;
};

}  // namespace engine
