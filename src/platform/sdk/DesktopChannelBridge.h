#pragma once
// The channel, simulated on the desktop. Rewarded videos and plaque ads are full-screen ads
// shown one at a time (later requests wait their turn): a countdown runs in real time, a close
// button appears after `closeButtonAfter` seconds, and the ad ends
//   watch    when its time is over (result true), unless the player taps close first (false);
//   close    as soon as the close button appears (false);
//   instant  on the next frame (true), for tests and capture.
// Its end is posted as the channel's '#'-separated result text. The banner and the ads placed
// in screen areas (native ad, push view) stay until closed. A full-screen ad and the channel's
// exit dialog pause the game while they cover it, as the phone does when the SDK's activity
// comes on top (GamePause.h). Statistics calls are appended to "stats.jsonl" in the data
// folder and echoed to the log. ChannelOverlay draws all of it with the UI toolkit.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/GamePause.h"
#include "platform/sdk/ChannelBridge.h"
#include "platform/sdk/ChannelConfig.h"
#include "platform/sdk/JsonLineLog.h"

namespace engine {

class DesktopChannelBridge : public IChannelBridge {
public:
    // `statsFolder` "" writes the statistics to the data folder.
    explicit DesktopChannelBridge(ChannelConfig config = ChannelConfig::Defaults(), std::string statsFolder = {});
    // The configuration of the data folder's "channel.json" (created with the defaults when absent).
    static std::shared_ptr<DesktopChannelBridge> FromDataFolder();
    static std::string ConfigPath();

    // Setters for the command line and tests (they act at once, nothing is written back).
    void SetChannel(std::string name) { config_.channel = std::move(name); }
    void SetReadyAll();
    void SetReadyNone();
    void SetReadyList(const std::vector<std::string>& names);
    void SetReady(const std::string& name, bool ready);
    void SetReadyAfterSeconds(double seconds) { config_.readyAfterSeconds = seconds; }
    void SetVideoEnding(VideoEnding ending) { config_.videoEnding = ending; }
    void SetVideoSeconds(double seconds) { config_.videoSeconds = seconds; }
    void SetPlaqueSeconds(double seconds) { config_.plaqueSeconds = seconds; }
    void SetCloseButtonAfter(double seconds) { config_.closeButtonAfter = seconds; }
    void SetSupportsExit(bool supports) { config_.supportsExit = supports; }
    void SetPlaqueRule(const PlaqueRule& rule) { config_.plaque = rule; }
    void SetPlaqueRule(const std::string& placement, const PlaqueRule& rule) {
        config_.plaqueByPlacement[placement] = rule;
    }
    const ChannelConfig& config() const { return config_; }

    // IChannelBridge.
    std::string openAd(const std::string& name) override;
    bool isAdReady(const std::string& name) override;
    bool isAdBeOpenInLevel(const std::string& name, int level) override;
    void closeAd(const std::string& name) override;
    void openYsAd(const std::string& name, int width, int height, int x, int y, int openWhenReady) override;
    void TJCustomEvent(const std::string& event, const TjAttributes& attributes) override;
    void startLevel(const std::string& level) override;
    void finishLevel(const std::string& level, const std::string& score) override;
    void failLevel(const std::string& level, const std::string& score) override;
    std::string getChannel() override { return config_.channel; }
    void openPrivacyPolicy() override;
    void openUserAgreementByWeb() override;
    bool isSupportExit() override { return config_.supportsExit; }
    void openExitGame() override;
    void openMoreGame() override;
    void Pump() override;
    void Reset() override;

    // What is on screen (the overlay draws it; tests and the autopilot read it).
    struct FullScreenAd {
        std::string name;
        AdKind kind = AdKind::Plaque;
        double openedAt = 0;  // real time
        long long openedFrame = 0;
        double length = 0;  // seconds until it ends by itself
    };
    const FullScreenAd* fullScreenAd() const { return showing_ ? &current_ : nullptr; }
    size_t waitingFullScreenAds() const { return waiting_.size(); }
    double fullScreenRemaining() const;
    bool closeButtonVisible() const;
    // The player taps the close button: the ad ends early (result false). False when no close
    // button is showing.
    bool PressClose();

    struct AreaAd {
        std::string name;
        AdKind kind = AdKind::Native;
        AdArea area;
    };
    const std::vector<AreaAd>& areaAds() const { return areaAds_; }
    const AreaAd* FindAreaAd(const std::string& name) const;
    bool bannerShowing() const { return bannerShowing_; }

    bool exitDialogShowing() const { return exitDialog_; }
    // The player answers the channel's exit dialog; quitting asks the host to end the process.
    void AnswerExitDialog(bool quit);

    // How often each call was made (tests, the autopilot report).
    int Count(const std::string& call) const;
    std::string statsPath() const { return stats_.path(); }
    int statsLines() const { return stats_.lines(); }

private:
    bool IsFullScreen(AdKind kind) const { return kind == AdKind::RewardedVideo || kind == AdKind::Plaque; }
    void StartFullScreen(const std::string& name, AdKind kind);
    void EndFullScreen(bool result);
    // A plaque within the configured seconds of the last one's end.
    bool PlaqueTooSoon(const std::string& name) const;
    void WriteStat(const nlohmann::ordered_json& record, const std::string& echo);
    void Counted(const std::string& call) { ++counts_[call]; }
    void OpenPage(const std::string& call, const std::string& url);

    ChannelConfig config_;
    JsonLineLog stats_;
    bool showing_ = false;
    FullScreenAd current_;
    std::vector<std::string> waiting_;
    std::vector<AreaAd> areaAds_;
    bool bannerShowing_ = false;
    bool exitDialog_ = false;
    PauseHold adPause_, exitPause_;
    double lastPlaqueEnd_ = -1;  // real time
    int sid_ = 0;
    // Session id of each full-screen show that is showing or queued, by position name.
    std::map<std::string, std::string> sessions_;
    std::string SessionOf(const std::string& name);
    std::map<std::string, int> counts_;
};

}  // namespace engine
