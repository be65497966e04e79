/*
 * Keeps the time the next frame is due and moves it on one period per call, so waits follow a
 * steady schedule.
 */
#include "platform/host/FramePacer.h"

namespace engine {

bool FramePacer::NeedsPacing(int targetFrameRate, bool vsyncWaits) {
    if (targetFrameRate <= 0) return false;
    return !vsyncWaits || targetFrameRate < kDisplayRate;
}

double FramePacer::WaitBeforePresent(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) return 0;
    const double period = 1.0 / targetFrameRate;
    nextPresent_ = nextPresent_ <= 0 ? now + period : nextPresent_ + period;
    if (nextPresent_ > now) return nextPresent_ - now;
    // At 30 a second, 20 ms late keeps the schedule and 40 ms late restarts it from now.
    if (now - nextPresent_ > period) nextPresent_ = now;  // fell behind
    return 0;
}

}  // namespace engine
