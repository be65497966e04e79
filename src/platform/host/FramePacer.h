#pragma once
// When to show the next frame. With vsync the swap itself waits for the display's refresh; a
// target below the display's rate (the battery saver's 30 a second), no vsync, or a minimised
// window (where vsync may not wait) is paced by waiting out the rest of the frame's period first.
// Time is passed in, so the rule can be checked without a clock.
namespace engine {

class FramePacer {
public:
    // The refresh rate vsync is taken to wait for.
    static constexpr int kDisplayRate = 60;

    // Whether frames at `targetFrameRate` (<= 0: as fast as they come) need waiting.
    static bool NeedsPacing(int targetFrameRate, bool vsyncWaits);
    // Seconds to wait at `now` before presenting the next frame (0: present at once). A frame
    // that fell more than a period behind starts the count again instead of sprinting to catch up.
    double WaitBeforePresent(double now, int targetFrameRate);
    void Reset() { nextPresent_ = 0; }

private:
    double nextPresent_ = 0;
};

}  // namespace engine
