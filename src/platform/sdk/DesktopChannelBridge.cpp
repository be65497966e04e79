/*
 * Simulates an ad channel on the desktop: it decides whether an ad may open, runs full-screen ads
 * one at a time and posts each finished ad's result to the ChannelSdk mailbox. openAd starts an ad
 * or queues it behind the current one, and Pump, called once per delivery round, ends the current
 * ad by the configured ending and starts the next. A session id ties an opening to its result.
 * Pause holds cover the ads and the exit dialog separately, so ending one does not release the
 * other's hold. Level events and page requests are logged or passed on at once.
 */
#include "platform/sdk/DesktopChannelBridge.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/sdk/ADResultParam.h"
#include "platform/sdk/ChannelSdk.h"

namespace engine {

DesktopChannelBridge::DesktopChannelBridge(ChannelConfig config, std::string statsFolder)
    : config_(std::move(config)), stats_("stats.jsonl", std::move(statsFolder)) {}

std::string DesktopChannelBridge::ConfigPath() { return Application::persistentDataPath() + "/channel.json"; }

std::shared_ptr<DesktopChannelBridge> DesktopChannelBridge::FromDataFolder() {
    return std::make_shared<DesktopChannelBridge>(ChannelConfig::LoadOrCreate(ConfigPath()));
}

void DesktopChannelBridge::SetReadyAll() {
    config_.readiness = ChannelConfig::Readiness::All;
    config_.readyList.clear();
}

void DesktopChannelBridge::SetReadyNone() {
    config_.readiness = ChannelConfig::Readiness::None;
    config_.readyList.clear();
}

void DesktopChannelBridge::SetReadyList(const std::vector<std::string>& names) {
    config_.readiness = ChannelConfig::Readiness::List;
    config_.readyList = std::set<std::string>(names.begin(), names.end());
}

void DesktopChannelBridge::SetReady(const std::string& name, bool ready) {
    // One placement changes; the others keep what they were.
    if (config_.readiness != ChannelConfig::Readiness::List) {
        // Turning one placement off while all are ready needs the rest spelled out: with
        // placements A and B, SetReady("B", false) leaves the list holding A. From None the list
        // starts empty.
        bool all = config_.readiness == ChannelConfig::Readiness::All;
        config_.readyList.clear();
        if (all)
            for (auto& [placement, kind] : config_.placements) config_.readyList.insert(placement);
        config_.readiness = ChannelConfig::Readiness::List;
    }
    if (ready)
        config_.readyList.insert(name);
    else
        config_.readyList.erase(name);
}

// ---- ads ----

bool DesktopChannelBridge::isAdReady(const std::string& name) {
    // The tiny tolerance keeps rounding in the clock from delaying readiness by a frame when the
    // time is exactly reached.
    return Time::unscaledTime() + 1e-9 >= config_.readyAfterSeconds && config_.IsListedReady(name);
}

bool DesktopChannelBridge::isAdBeOpenInLevel(const std::string& name, int level) {
    return config_.PlaqueAllowed(name, level) && !PlaqueTooSoon(name);
}

bool DesktopChannelBridge::PlaqueTooSoon(const std::string& name) const {
    // A negative lastPlaqueEnd_ means that no plaque has ended yet, so the first one is not held
    // back.
    if (name == "exit_game" || lastPlaqueEnd_ < 0) return false;
    // With 45 seconds apart and a last end at 100, plaques are refused until the clock reaches
    // 145.
    return Time::unscaledTime() - lastPlaqueEnd_ + 1e-9 < config_.plaqueMinSecondsApart;
}

std::string DesktopChannelBridge::SessionOf(const std::string& name) {
    auto it = sessions_.find(name);
    // The id lives from the opening until the ad ends or is closed, so repeated calls for an open
    // ad return the same one.
    if (it != sessions_.end()) return it->second;
    return sessions_[name] = "desk-" + std::to_string(++sid_);
}

std::string DesktopChannelBridge::openAd(const std::string& name) {
    // Counted before any test, so refused openings go through it too.
    Counted("openAd");
    if (!isAdReady(name)) {
        Debug::LogFormat("Channel: {0} is not loaded, nothing opens", name);
        return {};
    }
    AdKind kind = config_.KindOf(name);
    // A banner does not take the screen: it needs no pause, session or place in the queue, and the
    // returned session is empty.
    if (kind == AdKind::Banner) {
        bannerShowing_ = true;
        Debug::LogFormat("Channel: banner {0} shown", name);
        return {};
    }
    if (!IsFullScreen(kind)) {
        Debug::LogWarningFormat("Channel: {0} is shown in a screen area and needs openYsAd", name);
        return {};
    }
    if (kind == AdKind::Plaque && (PlaqueTooSoon(name) || (exitDialog_ && name != "exit_game"))) {
        // The channel paces its interstitials itself, whatever the game asks.
        Debug::LogFormat("Channel: {0} refused: {1}", name,
                         exitDialog_ ? "over the exit dialog" : "too soon after the last one");
        return {};
    }
    // A name is either showing or waiting, and at most once. A second openAd for it returns the
    // existing session instead of queuing another showing, so there is one result for both calls.
    bool queued = std::find(waiting_.begin(), waiting_.end(), name) != waiting_.end();
    if ((showing_ && current_.name == name) || queued) {
        Debug::LogFormat("Channel: {0} is already open", name);
        return SessionOf(name);
    }
    std::string session = SessionOf(name);
    if (showing_) {
        // One full-screen ad at a time; this one follows when the current one ends.
        waiting_.push_back(name);
        return session;
    }
    StartFullScreen(name, kind);
    return session;
}

void DesktopChannelBridge::StartFullScreen(const std::string& name, AdKind kind) {
    current_ = FullScreenAd{name, kind, Time::unscaledTime(), static_cast<long long>(Time::frameCount()),
                            kind == AdKind::RewardedVideo ? config_.videoSeconds : config_.plaqueSeconds};
    showing_ = true;
    // When a queued ad follows another, the hold is still in place from the previous one and is
    // kept.
    if (!adPause_) adPause_ = GamePause::Hold(PauseReason::Ad);
    Debug::LogFormat("Channel: {0} {1} shown for {2} s ({3})", AdKindName(kind), name, current_.length,
                     VideoEndingName(config_.videoEnding));
}

void DesktopChannelBridge::EndFullScreen(bool result) {
    // Clearing showing_ right after this test means an ad can post its result just once.
    if (!showing_) return;
    showing_ = false;
    // The gap to the next plaque counts from the end of this one, not its opening; the exit ad
    // does not start it.
    if (current_.kind == AdKind::Plaque && current_.name != "exit_game") lastPlaqueEnd_ = Time::unscaledTime();
    // The next waiting ad follows on the next frame: the game stays paused in between.
    if (waiting_.empty()) adPause_.Release();
    // The id has to be read before it is erased, because SessionOf would otherwise make a new one
    // that matches no opening.
    std::string session = SessionOf(current_.name);
    sessions_.erase(current_.name);
    std::string text = ADResultParam::Compose(current_.name, result, config_.ecpm, session, config_.agentName,
                                              AdKindName(current_.kind));
    Debug::LogFormat("Channel: {0} ended: {1}", current_.name, text);
    // The answer goes through the mailbox, so the game's handler does not run inside this call.
    ChannelSdk::PostAdResult(std::move(text));
}

double DesktopChannelBridge::fullScreenRemaining() const {
    if (!showing_) return 0;
    // The clock may run past the ad's length between frames; the result stops at zero. A 15 second
    // video opened at 20 has 11 left at 24.
    return std::max(0.0, current_.length - (Time::unscaledTime() - current_.openedAt));
}

bool DesktopChannelBridge::closeButtonVisible() const {
    return showing_ && Time::unscaledTime() - current_.openedAt + 1e-9 >= config_.closeButtonAfter;
}

bool DesktopChannelBridge::PressClose() {
    if (!closeButtonVisible()) return false;
    // Closed before its time is over: not watched to the end.
    EndFullScreen(fullScreenRemaining() <= 1e-9);
    return true;
}

void DesktopChannelBridge::closeAd(const std::string& name) {
    Counted("closeAd");
    if (showing_ && current_.name == name) {
        // Closed by the game: nobody waits for an answer any more.
        showing_ = false;
        // The session is dropped and nothing is posted, unlike in EndFullScreen.
        sessions_.erase(name);
        Debug::LogFormat("Channel: {0} closed by the game", name);
    }
    if (std::erase(waiting_, name) > 0) sessions_.erase(name);
    // If another ad is still waiting, the hold stays so that the game does not run before Pump
    // starts it.
    if (!showing_ && waiting_.empty()) adPause_.Release();
    if (config_.KindOf(name) == AdKind::Banner) bannerShowing_ = false;
    std::erase_if(areaAds_, [&](const AreaAd& a) { return a.name == name; });
}

void DesktopChannelBridge::openYsAd(const std::string& name, int width, int height, int x, int y, int openWhenReady) {
    Counted("openYsAd");
    if (!isAdReady(name)) {
        Debug::LogFormat("Channel: {0} is not loaded, nothing opens", name);
        return;
    }
    // The parameters give the size first, while the area takes the position first.
    AdArea area{x, y, width, height};
    for (AreaAd& a : areaAds_)
        if (a.name == name) {
            // Opening an area ad again moves the existing entry, which keeps one entry per name
            // for FindAreaAd and closeAd.
            a.area = area;
            return;
        }
    areaAds_.push_back(AreaAd{name, config_.KindOf(name), area});
    Debug::LogFormat("Channel: {0} shown at {1},{2} size {3}x{4}{5}", name, x, y, width, height,
                     openWhenReady ? " (when ready)" : "");
}

const DesktopChannelBridge::AreaAd* DesktopChannelBridge::FindAreaAd(const std::string& name) const {
    for (const AreaAd& a : areaAds_)
        if (a.name == name) return &a;
    return nullptr;
}

void DesktopChannelBridge::Pump() {
    // Runs before the ending check, so an ad started here is also examined below in the same call.
    if (!showing_ && !waiting_.empty()) {
        std::string next = waiting_.front();
        waiting_.erase(waiting_.begin());
        StartFullScreen(next, config_.KindOf(next));
    }
    if (!showing_) return;
    switch (config_.videoEnding) {
        case VideoEnding::Instant:
            // The frame must have advanced since the opening, so even an instant ad stays up past
            // the frame that opened it.
            if (Time::frameCount() > current_.openedFrame) EndFullScreen(true);
            break;
        case VideoEnding::Close:
            // Closing early reports false: with the default times a 15 second video ends after 3
            // seconds as not watched.
            if (closeButtonVisible()) EndFullScreen(false);
            break;
        case VideoEnding::Watch:
            if (fullScreenRemaining() <= 1e-9) EndFullScreen(true);
            break;
    }
}

void DesktopChannelBridge::Reset() {
    // Open ads are dropped without a result. The configuration stays, and so does the session
    // counter, so ids from before the reset are not handed out again.
    showing_ = false;
    waiting_.clear();
    sessions_.clear();
    areaAds_.clear();
    bannerShowing_ = false;
    exitDialog_ = false;
    lastPlaqueEnd_ = -1;
    adPause_.Release();
    exitPause_.Release();
    counts_.clear();
}

// ---- statistics ----

void DesktopChannelBridge::WriteStat(const nlohmann::ordered_json& record, const std::string& echo) {
    std::string line = stats_.Append(record);
    // When Append returns an empty line, the short echo is logged in its place.
    Debug::Log("Channel stat: " + (line.empty() ? echo : line));
}

void DesktopChannelBridge::TJCustomEvent(const std::string& event, const TjAttributes& attributes) {
    Counted("TJCustomEvent");
    nlohmann::ordered_json attrs = nlohmann::ordered_json::object();
    std::string echo = event;
    for (auto& [key, value] : attributes) {
        attrs[key] = value;
        echo += " " + key + "=" + value;
    }
    nlohmann::ordered_json record{{"call", "TJCustomEvent"}, {"event", event}, {"attributes", attrs}};
    // The level is repeated at the top of the record, where the startLevel, finishLevel and
    // failLevel records carry theirs, so a reader finds it in one place.
    if (attrs.contains("level")) record["level"] = attrs["level"];
    WriteStat(record, echo);
}

void DesktopChannelBridge::startLevel(const std::string& level) {
    Counted("startLevel");
    WriteStat({{"call", "startLevel"}, {"event", "startLevel"}, {"level", level}}, "startLevel " + level);
}

void DesktopChannelBridge::finishLevel(const std::string& level, const std::string& score) {
    Counted("finishLevel");
    WriteStat({{"call", "finishLevel"}, {"event", "finishLevel"}, {"level", level}, {"score", score}},
              "finishLevel " + level);
}

void DesktopChannelBridge::failLevel(const std::string& level, const std::string& score) {
    Counted("failLevel");
    WriteStat({{"call", "failLevel"}, {"event", "failLevel"}, {"level", level}, {"score", score}},
              "failLevel " + level);
}

// ---- channel services ----

void DesktopChannelBridge::OpenPage(const std::string& call, const std::string& url) {
    Counted(call);
    Application::OpenURL(url);
}

void DesktopChannelBridge::openPrivacyPolicy() { OpenPage("openPrivacyPolicy", config_.privacyPolicyUrl); }
void DesktopChannelBridge::openUserAgreementByWeb() { OpenPage("openUserAgreementByWeb", config_.userAgreementUrl); }
void DesktopChannelBridge::openMoreGame() { OpenPage("openMoreGame", config_.moreGamesUrl); }

void DesktopChannelBridge::openExitGame() {
    Counted("openExitGame");
    exitDialog_ = true;
    // Opening the dialog again while it is up keeps the one hold, which a single answer releases.
    if (!exitPause_) exitPause_ = GamePause::Hold(PauseReason::ExitDialog);
    Debug::Log("Channel: exit dialog shown");
}

void DesktopChannelBridge::AnswerExitDialog(bool quit) {
    // An answer with no dialog open is ignored, so a stray call cannot quit the game.
    if (!exitDialog_) return;
    exitDialog_ = false;
    exitPause_.Release();
    Debug::Log(quit ? "Channel: exit dialog: quit" : "Channel: exit dialog: stay");
    if (quit) Application::Quit(0);
}

int DesktopChannelBridge::Count(const std::string& call) const {
    // A lookup with find adds no entry for a call that was never counted.
    auto it = counts_.find(call);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
