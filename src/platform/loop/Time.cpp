#include "platform/loop/Time.h"

#include <algorithm>

#include "platform/loop/GamePause.h"

namespace engine {

double Time::time_ = 0, Time::unscaledTime_ = 0, Time::fixedTime_ = 0, Time::accumulator_ = 0, Time::fixedStep_ = 0.02;
float Time::deltaTime_ = 0, Time::unscaledDeltaTime_ = 0, Time::timeScale_ = 1, Time::maximumDeltaTime_ = 0.25f;
std::int64_t Time::frameCount_ = 0, Time::fixedStepCount_ = 0;
bool Time::inFixed_ = false;

void Time::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    double clamped = std::min(realDelta, static_cast<double>(maximumDeltaTime_));
    // A paused game adds no game time; its own time scale is kept for when it resumes.
    double scaled = GamePause::IsPaused() ? 0.0 : clamped * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    accumulator_ += scaled;
}

bool Time::BeginFixedStepIfDue() {
    // The epsilon keeps 1/60 s frames, whose sum drifts below 0.02 by rounding, on their step.
    if (accumulator_ + 1e-9 < fixedStep_) {
        if (accumulator_ < 0) accumulator_ = 0;
        return false;
    }
    accumulator_ -= fixedStep_;
    inFixed_ = true;
    ++fixedStepCount_;
    fixedTime_ = static_cast<double>(fixedStepCount_) * fixedStep_;
    return true;
}

void Time::Reset() {
    time_ = unscaledTime_ = fixedTime_ = accumulator_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = fixedStepCount_ = 0;
    inFixed_ = false;
}

}  // namespace engine
