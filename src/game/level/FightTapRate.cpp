/*
 * Keeps tap times in a queue, oldest first, and turns the count left in the window into a rate and
 * a punch speed.
 */
#include "game/level/FightTapRate.h"

#include <algorithm>

namespace game {

void FightTapRate::Tap(double now) {
    taps_.push_back(now);
    Rate(now);
}

float FightTapRate::Rate(double now) {
    while (!taps_.empty() && taps_.front() <= now - window) taps_.pop_front();
    return window > 0 ? static_cast<float>(taps_.size()) / window : 0.f;
}

float FightTapRate::PunchSpeed(float rate, float baseRate, float cap) {
    if (baseRate <= 0) return 1.f;
    // The inner max keeps the bounds ordered, as std::clamp requires; base 2 and cap 8 turn rate 5
    // into 2.5 and rate 12 into 4.
    float r = std::clamp(rate, baseRate, std::max(baseRate, cap));
    return r / baseRate;
}

}  // namespace game
