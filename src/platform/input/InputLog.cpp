/*
 * Writes input logs piece by piece and reads a whole log back. The Format functions return
 * finished lines for the caller to store. ParseInputLog compares the first line exactly, then
 * splits each later line into words and takes it as a setting or as an event, stopping at the
 * first error. Settings may stand in any order, and a repeated one replaces the earlier value.
 */
#include "platform/input/InputLog.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/ParseNumber.h"

namespace engine {
namespace {
constexpr const char* kMagic = "megastomp input log 1";
constexpr double kMaxPixel = 1e6;

// from_chars skips no spaces and reports overflow, and the parse must end at the last character,
// so an empty text, "12x", "+5" and a number too large for T all fail.
template <class T>
bool WholeNumber(const std::string& text, T& out, int base = 10) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out, base);
    return !text.empty() && ec == std::errc() && end == last;
}

bool Coordinate(const std::string& text, float& out) {
    double d;
    // NaN would pass the range comparison, so isfinite has to catch it.
    if (!ParseWholeDouble(text, d) || !std::isfinite(d) || std::fabs(d) > kMaxPixel) return false;
    out = static_cast<float>(d);
    return true;
}

// Splits on any run of white space, so extra spaces do not matter and a blank line gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}
}  // namespace

std::string FormatInputLogHeader(const InputLog& log) {
    // fmt prints a double with the fewest digits that read back as the same value, so the frame
    // time survives the round trip.
    std::string s = fmt::format("{0}\nseed {1}\ndt {2}\n", kMagic, log.seed, log.frameTime);
    if (log.level) s += fmt::format("level {0}\n", *log.level);
    return s;
}

std::string FormatInputLogEntry(const InputLogEntry& e) {
    using K = InputLogEntry::Kind;
    switch (e.kind) {
        case K::Down: return fmt::format("{0} down {1} {2}\n", e.frame, e.position.x, e.position.y);
        case K::Move: return fmt::format("{0} move {1} {2}\n", e.frame, e.position.x, e.position.y);
        case K::Up: return fmt::format("{0} up {1} {2}\n", e.frame, e.position.x, e.position.y);
        // Keys are stored by number, so reordering KeyCode changes what existing logs mean.
        case K::KeyDown: return fmt::format("{0} key {1} 1\n", e.frame, static_cast<int>(e.key));
        case K::KeyUp: return fmt::format("{0} key {1} 0\n", e.frame, static_cast<int>(e.key));
        // Padded with zeros because the parser wants exactly 16 digits: 255 becomes
        // 00000000000000ff.
        case K::Check: return fmt::format("{0} check {1:016x}\n", e.frame, e.hash);
        case K::End: return fmt::format("{0} end {1:016x}\n", e.frame, e.hash);
    }
    return {};
}

bool ParseInputLog(const std::string& text, InputLog& out, std::string& error) {
    using K = InputLogEntry::Kind;
    // Emptied first; after an error it holds what was read before the bad line.
    out = InputLog{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("line {0}: {1}", number, what);
        return false;
    };
    number = 1;
    if (!std::getline(in, line) || line != kMagic) return fail(fmt::format("expected '{0}'", kMagic));
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        // Blank lines are skipped before this test, so they may follow the end line.
        if (ended) return fail("nothing may follow the end line");
        // A setting with the wrong number of words falls through to the event check, where its
        // first word fails as a frame number.
        if (w[0] == "seed" && w.size() == 2) {
            if (!WholeNumber(w[1], out.seed)) return fail("the seed is not a whole number");
            continue;
        }
        if (w[0] == "dt" && w.size() == 2) {
            double dt;
            // Written as a negated range so that NaN is refused too.
            if (!ParseWholeDouble(w[1], dt) || !(dt > 0 && dt <= 1)) return fail("the frame time must lie in (0, 1] s");
            out.frameTime = dt;
            continue;
        }
        if (w[0] == "level" && w.size() == 2) {
            int level;
            if (!WholeNumber(w[1], level) || level < 0) return fail("the level index must be a whole number from 0");
            out.level = level;
            continue;
        }
        InputLogEntry e;
        if (w.size() < 3 || !WholeNumber(w[0], e.frame) || e.frame < 0) return fail("expected '<frame> <event> ...'");
        // Equal frames are allowed, since one frame can apply several events.
        if (!out.entries.empty() && e.frame < out.entries.back().frame) return fail("the frames go back");
        const std::string& kind = w[1];
        if ((kind == "down" || kind == "move" || kind == "up") && w.size() == 4) {
            e.kind = kind == "down" ? K::Down : kind == "move" ? K::Move : K::Up;
            if (!Coordinate(w[2], e.position.x) || !Coordinate(w[3], e.position.y)) return fail("bad position");
        } else if (kind == "key" && w.size() == 4) {
            int code;
            // Refuses None and Count as well, so the cast below gives a real key.
            if (!WholeNumber(w[2], code) || code <= 0 || code >= static_cast<int>(KeyCode::Count))
                return fail("unknown key code");
            if (w[3] != "0" && w[3] != "1") return fail("a key is 1 (down) or 0 (up)");
            e.kind = w[3] == "1" ? K::KeyDown : K::KeyUp;
            e.key = static_cast<KeyCode>(code);
        } else if ((kind == "check" || kind == "end") && w.size() == 3) {
            e.kind = kind == "check" ? K::Check : K::End;
            if (w[2].size() != 16 || !WholeNumber(w[2], e.hash, 16)) return fail("a hash is 16 hex digits");
            ended = e.kind == K::End;
        } else {
            return fail(fmt::format("unknown event '{0}'", line));
        }
        out.entries.push_back(e);
    }
    if (!ended) return fail("the log has no end line (the run that wrote it did not finish)");
    return true;
}

}  // namespace engine
