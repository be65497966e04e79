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
    static float deltaTime() { return inFixed_ ? fixedDeltaTime() : deltaTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static float fixedDeltaTime() { return static_cast<float>(fixedStep_); }
    static double fixedStep() { return fixedStep_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static std::int64_t frameCount() { return frameCount_; }
    static std::int64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedTimeStep() { return inFixed_; }

    // Loop side.
    static void BeginFrame(double realDelta);
    // Takes one fixed step out of the game time accumulated so far, if a whole step is there.
    static bool BeginFixedStepIfDue();
    static void EndFixedStep() { inFixed_ = false; }
    static void Reset();

private:
    // The loop's own: game time not yet consumed by fixed steps. Kept in double, like the step,
    // so fixed time after n steps is n x 0.02 to double precision.
    static double accumulator_;
    static double time_, unscaledTime_, fixedTime_, fixedStep_;
    static float deltaTime_, unscaledDeltaTime_, timeScale_, maximumDeltaTime_;
    static std::int64_t frameCount_, fixedStepCount_;
    static bool inFixed_;
};

}  // namespace engine
