/*
 * Passes statistics calls straight to the current channel bridge and keeps no state of its own.
 * Instance() hooks the channel SDK on every call, so callers need no earlier setup.
 */
#include "platform/sdk/TjManager.h"

#include "platform/sdk/ChannelSdk.h"

namespace engine {

TjManager* TjManager::Instance() {
    static TjManager manager;
    ChannelSdk::EnsureHooked();
    return &manager;
}

// An event without attributes goes out as one with an empty set, so both overloads reach the same
// bridge method.
void TjManager::TJCustomEvent(const std::string& event) { ChannelSdk::Bridge().TJCustomEvent(event, {}); }
void TjManager::TJCustomEvent(const std::string& event, const TjAttributes& attributes) {
    ChannelSdk::Bridge().TJCustomEvent(event, attributes);
}
void TjManager::StartLevel(const std::string& level) { ChannelSdk::Bridge().startLevel(level); }
void TjManager::FinishLevel(const std::string& level, const std::string& score) {
    ChannelSdk::Bridge().finishLevel(level, score);
}
void TjManager::FailLevel(const std::string& level, const std::string& score) {
    ChannelSdk::Bridge().failLevel(level, score);
}

}  // namespace engine
