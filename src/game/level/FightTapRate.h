#pragma once
// How fast the player taps in the fight: the taps of the last `window` seconds of game time, per
// second. The punch speeds up with it (up to a cap), so faster tapping deals more damage per
// second until the cap, and tapping past the cap never slows the fight.
#include <deque>

namespace game {

class FightTapRate {
public:
    float window = 1.f;  // seconds of taps counted

    void Tap(double now);
    // Taps per second over the last window (taps older than the window are forgotten).
    float Rate(double now);
    void Clear() { taps_.clear(); }

    // The punch animation's speed for a tap rate: 1 up to `baseRate` (the authored punch's own
    // punches per second), then rising in step with the rate until `cap` taps per second.
    static float PunchSpeed(float rate, float baseRate, float cap);

private:
    std::deque<double> taps_;
};

}  // namespace game
