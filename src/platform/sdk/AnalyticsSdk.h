#pragma once
// The analytics SDK: initialised once, then receives named design events. On the desktop each
// event is appended as one JSON line to "analytics.jsonl" in the data folder. Events sent
// before initialisation are dropped (counted), as the real SDK would not have them either.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AnalyticsSdk {
public:
    static void Initialize();
    static bool IsInitialized();
    // Forgets the initialisation (tests).
    static void Shutdown();

    static void NewDesignEvent(std::string_view eventName);
    static void NewDesignEvent(std::string_view eventName, float value);

    static int EventsSent();
    static int EventsDropped();
    static std::string Path();
    // "" = the data folder.
    static void SetFolder(std::string folder);

private:
    static void Send(std::string_view eventName, std::optional<float> value);
};

}  // namespace engine
