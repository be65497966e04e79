#include "game/meta/WallClock.h"

#include <chrono>

namespace game {
namespace {
std::function<std::int64_t()>& Source() {
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

std::int64_t WallClock::NowTicks() {
    if (Source()) return Source()();
    // UTC, so a change of time zone or daylight saving never fakes hours away.
    auto sinceUnix = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnix).count() / 100;
}

void WallClock::SetSource(std::function<std::int64_t()> source) { Source() = std::move(source); }

}  // namespace game
