#pragma once
// The channel SDK's statistics manager (usable from the first frame through Instance()).
#include <string>

#include "platform/sdk/ChannelBridge.h"

namespace engine {

class TjManager {
public:
    static TjManager* Instance();

    void TJCustomEvent(const std::string& event);
    void TJCustomEvent(const std::string& event, const TjAttributes& attributes);
    void StartLevel(const std::string& level);
    void FinishLevel(const std::string& level, const std::string& score);
    void FailLevel(const std::string& level, const std::string& score);
};

}  // namespace engine
