#include "platform/loop/Time.h"

#include <algorithm>

#include "platform/loop/GamePause.h"

namespace engine {

double Time::time_ = 0, Time::unscaledTime_ = 0, Time::fixedTime_ = 0, Time::accumulator = 0;
float Time::deltaTime_ = 0, Time::unscaledDeltaTime_ = 0, Time::fixedDeltaTime_ = 0.02f, Time::timeScale_ = 1,
      Time::maximumDeltaTime_ = 0.25f;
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
    accumulator += scaled;
}

void Time::BeginFixedStep() {
    inFixed_ = true;
    ++fixedStepCount_;
    fixedTime_ += fixedDeltaTime_;
}

void Time::Reset() {
    time_ = unscaledTime_ = fixedTime_ = accumulator = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = fixedStepCount_ = 0;
    inFixed_ = false;
}

}  // namespace engine
