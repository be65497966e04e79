#pragma once
// Game and real time. Game time = real time x time scale, with the frame time clamped so a
// stall never spirals; real (unscaled) time keeps running while paused. While the game is paused
// (GamePause.h) no game time passes whatever the time scale. Inside a fixed step,
// time and deltaTime report the fixed clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static double time() { return inFixed_ ? fixedTime_ : time_; }
    static float deltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static std::int64_t frameCount() { return frameCount_; }
    static std::int64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedTimeStep() { return inFixed_; }

    // Loop side.
    static void BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep() { inFixed_ = false; }
    static void Reset();
    static double accumulator;

private:
    static double time_, unscaledTime_, fixedTime_;
    static float deltaTime_, unscaledDeltaTime_, fixedDeltaTime_, timeScale_, maximumDeltaTime_;
    static std::int64_t frameCount_, fixedStepCount_;
    static bool inFixed_;
};

}  // namespace engine
