/*
 * Turns one command-line flag and its text value into a setter call on the desktop channel bridge.
 * Each value is checked before its setter runs, so a rejected value leaves the bridge as it was
 * and puts a message in the caller's error string. The overload without a bridge looks up the
 * installed one and hands over to the other. IsOption recognises flags from a table, which has to
 * name the same flags as the branches of Apply.
 */
#include "platform/sdk/ChannelOptions.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/core/ParseNumber.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"

namespace engine {
namespace {
bool Fail(std::string* error, std::string message) {
    // The message is optional: with a null `error` the caller still gets false.
    if (error) *error = std::move(message);
    return false;
}
bool ParseInt(std::string_view text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end pointer must reach the end of the text, so "12x" is refused although from_chars
    // reads 12 from it; an empty or overflowing text fails through r.ec.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
// Seconds from 0 to one day: no NaN, no infinity (a video that never ends), no junk.
bool ParseSeconds(std::string_view text, double& out) {
    return ParseWholeDouble(text, out) && std::isfinite(out) && out >= 0 && out <= 86400;
}
bool ParseSwitch(std::string_view text, bool& out) {
    for (std::string_view on : {"on", "true", "yes", "1"})
        if (text == on) return out = true, true;
    for (std::string_view off : {"off", "false", "no", "0"})
        if (text == off) return out = false, true;
    return false;
}
std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    // Start may equal the size after a trailing comma; substr then gives an empty part, which is
    // dropped. "a,,b," therefore yields a and b.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!part.empty()) names.emplace_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return names;
}
constexpr std::string_view kFlags[] = {"--channel",       "--ads",          "--ads-after", "--video",
                                       "--video-seconds", "--channel-exit", "--plaque"};
}  // namespace

bool ChannelOptions::IsOption(std::string_view flag) {
    for (std::string_view f : kFlags)
        if (f == flag) return true;
    return false;
}

bool ChannelOptions::Apply(DesktopChannelBridge& bridge, std::string_view flag, std::string_view value,
                           std::string* error) {
    std::string v(value);
    if (flag == "--channel") {
        if (v.empty()) return Fail(error, "--channel needs a channel name");
        bridge.SetChannel(v);
    } else if (flag == "--ads") {
        if (v == "all")
            bridge.SetReadyAll();
        else if (v == "none")
            bridge.SetReadyNone();
        else {
            std::vector<std::string> names = SplitNames(value);
            // An empty value or one made of commas alone ends here, before the bridge's ready list
            // is touched.
            if (names.empty()) return Fail(error, "--ads takes all, none or a comma-separated list of placements");
            bridge.SetReadyList(names);
        }
    } else if (flag == "--ads-after") {
        double s;
        if (!ParseSeconds(value, s)) return Fail(error, "--ads-after takes seconds (a number from 0 to 86400)");
        bridge.SetReadyAfterSeconds(s);
    } else if (flag == "--video") {
        VideoEnding ending;
        if (!ParseVideoEnding(v, ending)) return Fail(error, "--video takes watch, close or instant");
        bridge.SetVideoEnding(ending);
    } else if (flag == "--video-seconds") {
        double s;
        if (!ParseSeconds(value, s)) return Fail(error, "--video-seconds takes seconds (a number from 0 to 86400)");
        bridge.SetVideoSeconds(s);
    } else if (flag == "--channel-exit") {
        bool on;
        if (!ParseSwitch(value, on)) return Fail(error, "--channel-exit takes on or off");
        bridge.SetSupportsExit(on);
    } else if (flag == "--plaque") {
        PlaqueRule rule;
        size_t slash = value.find('/');
        // Without a slash the count is npos, so the whole value is the minimum and `every` keeps
        // its default of 1. "5/3" gives minLevel 5 and every 3, which allows levels 5, 8, 11 and
        // so on.
        std::string_view min = value.substr(0, slash);
        if (!ParseInt(min, rule.minLevel) ||
            (slash != std::string_view::npos && (!ParseInt(value.substr(slash + 1), rule.every) || rule.every < 1)))
            return Fail(error, "--plaque takes MIN or MIN/EVERY (levels, EVERY >= 1)");
        // ParseInt accepts negative numbers, so the lower bound of MIN is checked here; `every`
        // has already been held to at least 1.
        if (rule.minLevel < 0 || rule.minLevel > 1000000 || rule.every > 1000000)
            return Fail(error, "--plaque takes MIN from 0 to 1000000 and EVERY from 1 to 1000000");
        bridge.SetPlaqueRule(rule);
    } else {
        return Fail(error, std::string("not a channel option: ") + std::string(flag));
    }
    return true;
}

bool ChannelOptions::Apply(std::string_view flag, std::string_view value, std::string* error) {
    // Desktop() creates the simulation when no bridge is installed, which reads channel.json, so
    // the data folder must be settled before the first option is applied.
    DesktopChannelBridge* desktop = ChannelSdk::Desktop();
    if (!desktop) return Fail(error, "the channel options need the desktop channel simulation");
    return Apply(*desktop, flag, value, error);
}

const char* ChannelOptions::Usage() {
    return "  --channel NAME                channel name (oppo, huawei, vivo, ...)\n"
           "  --ads all|none|NAME,...       which ad placements are ready\n"
           "  --ads-after SECONDS           placements load after this much real time\n"
           "  --video watch|close|instant   how the player ends rewarded videos and plaque ads\n"
           "  --video-seconds SECONDS       length of a rewarded video\n"
           "  --channel-exit on|off         the channel has its own exit dialog\n"
           "  --plaque MIN[/EVERY]          plaque ads from level MIN, then every EVERY levels\n";
}

}  // namespace engine
