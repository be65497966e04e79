/*
 * Builds the channel's settings and answers questions about placements from them. LoadOrCreate
 * writes the defaults out when there is no file; otherwise FromJson starts from Defaults and
 * replaces only what the file gives in a usable form, so a partial or partly wrong file still
 * yields a complete configuration. Problems are collected as text and logged at the end instead of
 * stopping the load. ToJson writes the same shape that FromJson reads, so a field added to one
 * belongs in the other.
 */
#include "platform/sdk/ChannelConfig.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
struct KindName {
    AdKind kind;
    const char* name;
};
// Serves both directions, AdKindName and ParseAdKind. A kind without a row here would be written
// as "plaque" and could not be read back.
constexpr KindName kKinds[] = {{AdKind::RewardedVideo, "video"},
                               {AdKind::Plaque, "plaque"},
                               {AdKind::Banner, "banner"},
                               {AdKind::Native, "native"},
                               {AdKind::PushView, "push"}};

// Reads optional fields of one JSON object into variables that already hold their fallback. It
// keeps a reference to the object, which must outlive it.
class Reader {
public:
    Reader(const nlohmann::json& j, std::vector<std::string>* problems) : j_(j), problems_(problems) {}
    template <class T>
    void Read(const char* field, T& out) {
        // Missing and null both mean "keep the current value" and are not reported.
        if (!j_.contains(field) || j_.at(field).is_null()) return;
        const auto& v = j_.at(field);
        bool ok = false;
        // The type is checked before converting, so get cannot throw on a mismatch. bool comes
        // first because it also counts as integral. An integer field refuses 2.5, while a
        // floating-point field accepts 2.
        if constexpr (std::is_same_v<T, bool>)
            ok = v.is_boolean();
        else if constexpr (std::is_integral_v<T>)
            ok = v.is_number_integer();
        else if constexpr (std::is_floating_point_v<T>)
            ok = v.is_number();
        else
            ok = v.is_string();
        if (ok)
            out = v.get<T>();
        else
            Problem(field, std::is_same_v<T, bool> ? "true or false" : std::is_arithmetic_v<T> ? "a number" : "a text");
    }
    void Problem(const std::string& field, const std::string& expected) {
        if (problems_) problems_->push_back("channel.json: field '" + field + "' should be " + expected);
    }

private:
    const nlohmann::json& j_;
    std::vector<std::string>* problems_;
};

// `rule` arrives holding the fallback, so a rule that names only "every" keeps the fallback's
// minLevel, and one that is not an object returns the fallback whole.
PlaqueRule ReadRule(const nlohmann::json& j, PlaqueRule rule, const std::string& where,
                    std::vector<std::string>* problems) {
    if (!j.is_object()) {
        if (problems) problems->push_back("channel.json: '" + where + "' should be {\"minLevel\": n, \"every\": n}");
        return rule;
    }
    Reader r(j, problems);
    r.Read("minLevel", rule.minLevel);
    r.Read("every", rule.every);
    // This value is a divisor in PlaqueRule::Allows, so it must be at least 1.
    if (rule.every < 1) rule.every = 1;
    return rule;
}
}  // namespace

const char* AdKindName(AdKind kind) {
    for (auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "plaque";
}

// `out` is written only on success; FromJson relies on that to keep the default after an unknown
// text.
bool ParseAdKind(const std::string& text, AdKind& out) {
    for (auto& k : kKinds)
        if (text == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

const char* VideoEndingName(VideoEnding ending) {
    switch (ending) {
        case VideoEnding::Watch: return "watch";
        case VideoEnding::Close: return "close";
        case VideoEnding::Instant: return "instant";
    }
    return "watch";
}

// Compares against VideoEndingName, so each spelling exists in one place.
bool ParseVideoEnding(const std::string& text, VideoEnding& out) {
    for (VideoEnding e : {VideoEnding::Watch, VideoEnding::Close, VideoEnding::Instant})
        if (text == VideoEndingName(e)) {
            out = e;
            return true;
        }
    return false;
}

bool PlaqueRule::Allows(int level) const {
    // Guards the division again, since a rule can also be built without passing through ReadRule.
    int step = every < 1 ? 1 : every;
    // With minLevel 3 and every 2, levels 3, 5 and 7 pass; level 4 fails because 1 % 2 is 1, and
    // level 2 fails the first test.
    return level >= minLevel && (level - minLevel) % step == 0;
}

ChannelConfig ChannelConfig::Defaults() {
    ChannelConfig c;
    for (const char* video : {"level_up_mfzs", "level_win_mfzs", "level_fail_mfzs", "fast_mfzs", "dj_mfzs"})
        c.placements[video] = AdKind::RewardedVideo;
    for (const char* plaque : {"level_win", "level_fail", "game_out", "exit_game"})
        c.placements[plaque] = AdKind::Plaque;
    c.placements["banner"] = AdKind::Banner;
    c.placements["load_msg"] = AdKind::Native;
    c.placements["mini_video"] = AdKind::PushView;
    // Leaving the game may always show its plaque.
    c.plaqueByPlacement["exit_game"] = PlaqueRule{1, 1};
    return c;
}

ChannelConfig ChannelConfig::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
    ChannelConfig c = Defaults();
    if (!j.is_object()) {
        if (problems) problems->push_back("channel.json: the file should hold one JSON object");
        return c;
    }
    Reader r(j, problems);
    r.Read("channel", c.channel);
    if (j.contains("ready")) {
        const auto& ready = j.at("ready");
        if (ready.is_string() && ready.get<std::string>() == "all")
            c.readiness = Readiness::All;
        else if (ready.is_string() && ready.get<std::string>() == "none")
            c.readiness = Readiness::None;
        else if (ready.is_array()) {
            // Set before the entries are read, so an empty list, or one without any text in it,
            // means that nothing is ready.
            c.readiness = Readiness::List;
            for (const auto& name : ready)
                if (name.is_string())
                    c.readyList.insert(name.get<std::string>());
                else
                    r.Problem("ready", "a list of placement names");
        } else {
            r.Problem("ready", "\"all\", \"none\" or a list of placement names");
        }
    }
    r.Read("readyAfterSeconds", c.readyAfterSeconds);
    if (j.contains("video")) {
        const auto& v = j.at("video");
        // Unlike the fields that go through Read, a null here is reported as a problem.
        if (!v.is_string() || !ParseVideoEnding(v.get<std::string>(), c.videoEnding))
            r.Problem("video", "\"watch\", \"close\" or \"instant\"");
    }
    r.Read("videoSeconds", c.videoSeconds);
    r.Read("plaqueSeconds", c.plaqueSeconds);
    r.Read("closeButtonAfter", c.closeButtonAfter);
    r.Read("supportsExit", c.supportsExit);
    if (j.contains("plaque")) {
        const auto& p = j.at("plaque");
        // Must come before the placement rules, which use the result as their fallback: with
        // {"minLevel": 5, "every": 2} here, a placement giving only {"every": 3} becomes 5 and 3.
        c.plaque = ReadRule(p, c.plaque, "plaque", problems);
        if (p.is_object()) Reader(p, problems).Read("minSecondsApart", c.plaqueMinSecondsApart);
        if (p.is_object() && p.contains("placements")) {
            const auto& each = p.at("placements");
            if (each.is_object()) {
                // Each entry replaces any built-in rule of that name without merging: an
                // "exit_game" entry takes its missing parts from the general rule, not from the
                // default exit_game rule.
                for (auto it = each.begin(); it != each.end(); ++it)
                    c.plaqueByPlacement[it.key()] =
                        ReadRule(it.value(), c.plaque, "plaque.placements." + it.key(), problems);
            } else {
                r.Problem("plaque.placements", "an object of placement rules");
            }
        }
    }
    if (j.contains("placements")) {
        const auto& kinds = j.at("placements");
        if (kinds.is_object()) {
            // Entries add to or override the default placements; the file cannot remove one. An
            // unknown kind is reported and leaves an existing entry as it was.
            for (auto it = kinds.begin(); it != kinds.end(); ++it) {
                AdKind kind;
                if (it.value().is_string() && ParseAdKind(it.value().get<std::string>(), kind))
                    c.placements[it.key()] = kind;
                else
                    r.Problem("placements." + it.key(), "one of video, plaque, banner, native, push");
            }
        } else {
            r.Problem("placements", "an object of placement kinds");
        }
    }
    r.Read("privacyPolicyUrl", c.privacyPolicyUrl);
    r.Read("userAgreementUrl", c.userAgreementUrl);
    r.Read("moreGamesUrl", c.moreGamesUrl);
    r.Read("ecpm", c.ecpm);
    r.Read("agentName", c.agentName);
    return c;
}

// The ordered JSON type keeps fields in the order they are added here, which sets the layout of
// the file.
nlohmann::ordered_json ChannelConfig::ToJson() const {
    nlohmann::ordered_json j;
    j["channel"] = channel;
    if (readiness == Readiness::All)
        j["ready"] = "all";
    else if (readiness == Readiness::None)
        j["ready"] = "none";
    else
        j["ready"] = std::vector<std::string>(readyList.begin(), readyList.end());
    j["readyAfterSeconds"] = readyAfterSeconds;
    j["video"] = VideoEndingName(videoEnding);
    j["videoSeconds"] = videoSeconds;
    j["plaqueSeconds"] = plaqueSeconds;
    j["closeButtonAfter"] = closeButtonAfter;
    j["supportsExit"] = supportsExit;
    nlohmann::ordered_json rules = nlohmann::ordered_json::object();
    for (auto& [name, rule] : plaqueByPlacement) rules[name] = {{"minLevel", rule.minLevel}, {"every", rule.every}};
    j["plaque"] = {{"minLevel", plaque.minLevel},
                   {"every", plaque.every},
                   {"minSecondsApart", plaqueMinSecondsApart},
                   {"placements", rules}};
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (auto& [name, kind] : placements) kinds[name] = AdKindName(kind);
    j["placements"] = kinds;
    j["privacyPolicyUrl"] = privacyPolicyUrl;
    j["userAgreementUrl"] = userAgreementUrl;
    j["moreGamesUrl"] = moreGamesUrl;
    j["ecpm"] = ecpm;
    j["agentName"] = agentName;
    return j;
}

ChannelConfig ChannelConfig::LoadOrCreate(const std::string& path) {
    std::string text;
    if (!FileSystem::Exists(path)) {
        ChannelConfig c = Defaults();
        // A failed write only warns; the defaults are used either way.
        if (!FileSystem::WriteText(path, c.ToJson().dump(2) + "\n"))
            Debug::LogWarningFormat("Could not write the channel configuration {0}", path);
        return c;
    }
    // A file that cannot be read or parsed is left untouched, so hand-made edits are not
    // overwritten by the defaults.
    if (!FileSystem::ReadText(path, text)) {
        Debug::LogErrorFormat("Could not read the channel configuration {0}; using the defaults", path);
        return Defaults();
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value to be
    // tested below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Debug::LogErrorFormat("The channel configuration {0} is not valid JSON; using the defaults", path);
        return Defaults();
    }
    std::vector<std::string> problems;
    ChannelConfig c = FromJson(j, &problems);
    for (const std::string& p : problems) Debug::LogWarning(p);
    return c;
}

bool ChannelConfig::IsListedReady(const std::string& name) const {
    switch (readiness) {
        case Readiness::All: return true;
        case Readiness::None: return false;
        case Readiness::List: return readyList.count(name) != 0;
    }
    return false;
}

// A placement's own rule replaces the general one completely. Only the level counts here;
// plaqueMinSecondsApart plays no part in the answer.
bool ChannelConfig::PlaqueAllowed(const std::string& name, int level) const {
    auto it = plaqueByPlacement.find(name);
    return (it != plaqueByPlacement.end() ? it->second : plaque).Allows(level);
}

// A name that is not listed counts as a plaque.
AdKind ChannelConfig::KindOf(const std::string& name) const {
    auto it = placements.find(name);
    return it != placements.end() ? it->second : AdKind::Plaque;
}

}  // namespace engine
