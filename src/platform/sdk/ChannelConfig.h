#pragma once
// How the desktop simulation of the channel behaves: the channel's name, which placements are
// ready, how the player ends a rewarded video, whether the channel has its own exit dialog and
// its rule for plaque ads by level. Read from "channel.json" in the data folder (written with
// the defaults when absent); the command line overrides it for one run (ChannelOptions.h).
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class AdKind { RewardedVideo, Plaque, Banner, Native, PushView };
// How the simulated player ends a rewarded video or a plaque ad: watches it to the end, closes
// it as soon as the close button appears, or (tests, capture) lets it answer on the next frame.
enum class VideoEnding { Watch, Close, Instant };

const char* AdKindName(AdKind kind);
const char* VideoEndingName(VideoEnding ending);
bool ParseAdKind(const std::string& text, AdKind& out);
bool ParseVideoEnding(const std::string& text, VideoEnding& out);

// A plaque ad may open at a 1-based level L when L >= minLevel and (L - minLevel) % every == 0.
// Channels start interstitials at the third level by default.
struct PlaqueRule {
    int minLevel = 3;
    int every = 1;
    bool Allows(int level) const;
    bool operator==(const PlaqueRule&) const = default;
};

struct ChannelConfig {
    enum class Readiness { All, None, List };

    std::string channel = "oppo";
    Readiness readiness = Readiness::All;
    std::set<std::string> readyList;  // with Readiness::List
    // Placements count as loaded only from this many seconds of real time after start.
    double readyAfterSeconds = 0;
    VideoEnding videoEnding = VideoEnding::Watch;
    double videoSeconds = 15;
    double plaqueSeconds = 5;
    double closeButtonAfter = 3;
    bool supportsExit = false;
    PlaqueRule plaque;
    std::map<std::string, PlaqueRule> plaqueByPlacement;
    // Seconds of real time from the end of one plaque ad to the start of the next (leaving the
    // game, "exit_game", is exempt: it has its own rule).
    double plaqueMinSecondsApart = 45;
    // The kind of each placement the channel knows; unknown names are shown as plaques.
    std::map<std::string, AdKind> placements;
    std::string privacyPolicyUrl = "https://www.corvane.example/megastomp/privacy";
    std::string userAgreementUrl = "https://www.corvane.example/megastomp/agreement";
    std::string moreGamesUrl = "https://www.corvane.example/games";
    std::string ecpm = "12.50";
    std::string agentName = "desktop";

    static ChannelConfig Defaults();
    // Fields that are absent keep their defaults; a field of the wrong kind is reported in
    // `problems` and keeps its default too.
    static ChannelConfig FromJson(const nlohmann::json& json, std::vector<std::string>* problems = nullptr);
    nlohmann::ordered_json ToJson() const;
    // Reads the file, or writes the defaults there when it does not exist. An unreadable file
    // is logged and the defaults are used (the file is left as it is).
    static ChannelConfig LoadOrCreate(const std::string& path);

    bool IsListedReady(const std::string& name) const;
    bool PlaqueAllowed(const std::string& name, int level) const;
    AdKind KindOf(const std::string& name) const;
};

}  // namespace engine
