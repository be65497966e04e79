#pragma once
// The command-line flags of the desktop channel simulation, applied to the installed desktop
// bridge (after the data folder is known, since channel.json is read from it):
//   --channel NAME                    channel name ("oppo", "huawei", "vivo", ...)
//   --ads all|none|NAME[,NAME...]     which placements are ready
//   --ads-after SECONDS               placements load only after this much real time
//   --video watch|close|instant       how the player ends rewarded videos and plaque ads
//   --video-seconds SECONDS           length of a rewarded video (watch mode)
//   --channel-exit on|off             the channel has its own exit dialog
//   --plaque MIN[/EVERY]              plaque ads from level MIN, then every EVERY levels
#include <string>
#include <string_view>

namespace engine {

class DesktopChannelBridge;

class ChannelOptions {
public:
    // True when `flag` is one of the flags above (each takes one value).
    static bool IsOption(std::string_view flag);
    // Applies one flag; false with a message in `error` when the value is not understood.
    static bool Apply(DesktopChannelBridge& bridge, std::string_view flag, std::string_view value, std::string* error);
    // Applies to the installed desktop bridge; false (with a message) when another bridge is installed.
    static bool Apply(std::string_view flag, std::string_view value, std::string* error);
    static const char* Usage();
};

}  // namespace engine
