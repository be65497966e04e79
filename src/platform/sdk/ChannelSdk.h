#pragma once
// Where the channel SDK's managers find their bridge, and the mailbox through which the
// channel's messages reach the game. A bridge is installed by the host (the desktop
// simulation by default, created from the data folder's channel.json on first use). Result
// texts posted from any thread are delivered on the frame loop, early in the next frame
// (after the bridge's own Pump), so an ad never answers inside the call that opened it.
#include <memory>
#include <string>

#include "platform/sdk/ChannelBridge.h"

namespace engine {

class DesktopChannelBridge;

class ChannelSdk {
public:
    // The installed bridge; installs the desktop simulation when none is.
    static IChannelBridge& Bridge();
    static void Install(std::shared_ptr<IChannelBridge> bridge);
    // The desktop simulation when it is the installed bridge (installing it when none is);
    // null when another bridge is installed.
    static DesktopChannelBridge* Desktop();
    static bool HasBridge();

    // The channel's message with the end of an ad (thread-safe).
    static void PostAdResult(std::string text);
    // Delivers what is waiting now (the frame hook calls it; tests may too).
    static void Pump();
    static size_t PendingMessages();

    // Installs the frame hook and the reset handler once.
    static void EnsureHooked();
};

}  // namespace engine
