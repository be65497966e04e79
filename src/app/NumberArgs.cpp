/*
 * Turns flag values into numbers for the command line and words the error when one is refused. One
 * template converts the text, through ParseWholeDouble for floating-point types and
 * std::from_chars for integers, and the parsers with limits add their range tests on top. Success
 * returns true and leaves the error text alone; failure returns false with the message filled in.
 */
#include "app/NumberArgs.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <type_traits>

#include "platform/core/ParseNumber.h"

namespace app {
namespace {
template <class T>
bool WholeText(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseWholeDouble(text, out);
    } else {
        const char* first = text.data();
        const char* last = first + text.size();
        // from_chars accepts no leading blank or plus sign and stops at the first character it
        // cannot use: "12a" converts 12 but leaves end short of last, so the text is refused.
        auto [end, ec] = std::from_chars(first, last, out);
        return !text.empty() && ec == std::errc() && end == last;
    }
}
}  // namespace

bool ParseWholeArg(const std::string& flag, const std::string& text, long long min, long long max, long long& out,
                   std::string& error) {
    // A number that converts but misses the range is already in out when this returns false, so
    // out is meaningful only after true.
    if (WholeText(text, out) && out >= min && out <= max) return true;
    error = fmt::format("{0}: expected a whole number from {1} to {2}, got '{3}'", flag, min, max, text);
    return false;
}

bool ParseSeedArg(const std::string& flag, const std::string& text, std::uint64_t& out, std::string& error) {
    // The unsigned target makes from_chars refuse a minus sign, and its out-of-range error covers
    // the top, so no limits are compared here.
    if (WholeText(text, out)) return true;
    error = fmt::format("{0}: expected a whole number from 0 to {1}, got '{2}'", flag, UINT64_MAX, text);
    return false;
}

bool ParseRealArg(const std::string& flag, const std::string& text, double min, double max, double& out,
                  std::string& error) {
    // from_chars reads "nan" and "inf" too: finiteness is tested, not assumed.
    if (WholeText(text, out) && std::isfinite(out) && out >= min && out <= max) return true;
    error = fmt::format("{0}: expected a number from {1} to {2}, got '{3}'", flag, min, max, text);
    return false;
}

bool ParseSizeArg(const std::string& flag, const std::string& text, int minWidth, int minHeight, int maxSide,
                  int& width, int& height, std::string& error) {
    // "540x960" splits at index 3 into "540" and "960"; "540x960x2" leaves "960x2" for the height,
    // which is not a whole number and fails.
    size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x != std::string::npos && WholeText(text.substr(0, x), w) && WholeText(text.substr(x + 1), h) &&
        w >= minWidth && h >= minHeight && w <= maxSide && h <= maxSide) {
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    error = fmt::format("{0}: expected WIDTHxHEIGHT, width {1} to {3} and height {2} to {3} (e.g. 540x960), got '{4}'",
                        flag, minWidth, minHeight, maxSide, text);
    return false;
}

}  // namespace app
