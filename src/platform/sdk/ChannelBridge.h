#pragma once
// The one interface between the channel SDK's managers and the channel itself. Its methods
// carry the names of the static methods of the Android class "com.Corvane.game.AndroidBridge"
// that the device implementation calls through JNI (docs/android.md); on the desktop
// DesktopChannelBridge simulates the channel. The end of an opened ad comes back as a
// '#'-separated result text posted with ChannelSdk::PostAdResult, never as a return value.
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Text attributes of a statistics event, in the order the game builds them.
using TjAttributes = std::vector<std::pair<std::string, std::string>>;

// A screen area for an ad shown inside the game's layout, in the channel's view coordinates:
// pixels, origin at the top-left corner of the screen.
struct AdArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AdArea&) const = default;
};

class IChannelBridge {
public:
    virtual ~IChannelBridge() = default;

    // Ads. openAd answers the session id that the end of this show will carry in its result
    // text ("" when nothing opens or no end will be reported, as for a banner); opening a
    // position that is already showing or queued answers that show's id. On a device the
    // bridge's static "openAd" returns it.
    virtual std::string openAd(const std::string& name) = 0;
    virtual bool isAdReady(const std::string& name) = 0;
    virtual bool isAdBeOpenInLevel(const std::string& name, int level) = 0;
    virtual void closeAd(const std::string& name) = 0;
    // An ad inside a screen area; `openWhenReady` is the sixth argument (1) of the
    // open-when-ready form.
    virtual void openYsAd(const std::string& name, int width, int height, int x, int y, int openWhenReady) = 0;

    // Statistics.
    virtual void TJCustomEvent(const std::string& event, const TjAttributes& attributes) = 0;
    virtual void startLevel(const std::string& level) = 0;
    virtual void finishLevel(const std::string& level, const std::string& score) = 0;
    virtual void failLevel(const std::string& level, const std::string& score) = 0;

    // Channel services.
    virtual std::string getChannel() = 0;
    virtual void openPrivacyPolicy() = 0;
    virtual void openUserAgreementByWeb() = 0;
    virtual bool isSupportExit() = 0;
    virtual void openExitGame() = 0;
    virtual void openMoreGame() = 0;

    // Host side, not Android methods: advanced once per frame on the frame loop (a simulation
    // runs its clock here; a device bridge has nothing to do), and dropped back to rest when
    // the engine resets.
    virtual void Pump() {}
    virtual void Reset() {}
};

}  // namespace engine
