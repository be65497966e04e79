/*
 * Counts pause holds per reason and in total, and tells listeners only when the total leaves zero
 * or returns to it. A PauseHold carries its reason and the epoch it was taken in, and gives its
 * count back through Give. Reset starts a new epoch, which makes older holds void.
 */
#include "platform/loop/GamePause.h"

#include "platform/core/Log.h"

namespace engine {

std::array<int, static_cast<std::size_t>(PauseReason::Count)> GamePause::counts_{};
int GamePause::total_ = 0;
std::uint64_t GamePause::epoch_ = 1;

const char* PauseReasonName(PauseReason reason) {
    switch (reason) {
        case PauseReason::Ad: return "ad";
        case PauseReason::FocusLoss: return "focus";
        case PauseReason::Console: return "console";
        case PauseReason::ExitDialog: return "exit";
        case PauseReason::Count: break;
    }
    return "?";
}

CallbackList<bool>& GamePause::changed() {
    static CallbackList<bool> list;
    return list;
}

PauseHold GamePause::Hold(PauseReason reason) {
    Take(reason);
    return PauseHold(reason, epoch_);
}

void GamePause::Take(PauseReason reason) {
    ++counts_[Index(reason)];
    if (++total_ == 1) {
        Debug::LogFormat("Game paused ({0})", PauseReasonName(reason));
        changed().Invoke(true);
    }
}

// Example: an ad hold from epoch 1 outlives a reset to epoch 2; releasing it leaves a new ad
// hold's count at 1.
void GamePause::Give(PauseReason reason, std::uint64_t epoch) {
    // A hold from before a reset no longer counts.
    if (epoch != epoch_ || counts_[Index(reason)] <= 0) return;
    --counts_[Index(reason)];
    if (--total_ == 0) {
        Debug::LogFormat("Game resumed ({0})", PauseReasonName(reason));
        changed().Invoke(false);
    }
}

std::string GamePause::Describe() {
    std::string text;
    for (std::size_t i = 0; i < counts_.size(); ++i)
        if (counts_[i] > 0) {
            if (!text.empty()) text += "+";
            text += PauseReasonName(static_cast<PauseReason>(i));
        }
    return text;
}

void GamePause::Reset() {
    bool was = total_ > 0;
    counts_.fill(0);
    total_ = 0;
    ++epoch_;
    if (was) changed().Invoke(false);
}

PauseHold& PauseHold::operator=(PauseHold&& o) noexcept {
    if (this != &o) {
        // A live incoming hold is still counted here, so replacing one current hold with another
        // keeps the total above zero and raises no resume.
        Release();
        reason_ = o.reason_;
        epoch_ = o.epoch_;
        held_ = o.held_;
        o.held_ = false;
    }
    return *this;
}

void PauseHold::Release() {
    if (!held_) return;
    // Cleared first, because Give may call listeners that release this hold again.
    held_ = false;
    GamePause::Give(reason_, epoch_);
}

}  // namespace engine
