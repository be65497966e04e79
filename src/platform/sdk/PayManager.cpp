/*
 * Forwards exit-dialog and more-games calls to the current channel bridge; fetching the single
 * instance first makes sure the channel SDK is hooked.
 */
#include "platform/sdk/PayManager.h"

#include "platform/sdk/ChannelSdk.h"

namespace engine {

PayManager* PayManager::Instance() {
    static PayManager manager;
    ChannelSdk::EnsureHooked();
    return &manager;
}

bool PayManager::IsSupportExit() { return ChannelSdk::Bridge().isSupportExit(); }
void PayManager::OpenExitGame() { ChannelSdk::Bridge().openExitGame(); }
void PayManager::OpenMoreGame() { ChannelSdk::Bridge().openMoreGame(); }

}  // namespace engine
