#pragma once
// Wall-clock time as 100-nanosecond ticks since 0001-01-01 (UTC), the form the offline
// earnings store. Tests replace the source to move time.
#include <cstdint>
#include <functional>

namespace game {

class WallClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static std::int64_t NowTicks();
    // Replaces the time source; an empty function restores the system clock.
    static void SetSource(std::function<std::int64_t()> source);
    static double TicksToSeconds(std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
    static std::int64_t SecondsToTicks(double seconds) { return static_cast<std::int64_t>(seconds * kTicksPerSecond); }
};

}  // namespace game
