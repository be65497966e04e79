/*
 * Forwards requests for the channel's name and legal pages to the current bridge; fetching the
 * instance also makes sure the frame hook is in place.
 */
#include "platform/sdk/CoreManager.h"

#include "platform/sdk/ChannelSdk.h"

namespace engine {

CoreManager* CoreManager::Instance() {
    static CoreManager manager;
    ChannelSdk::EnsureHooked();
    return &manager;
}

std::string CoreManager::GetChannel() { return ChannelSdk::Bridge().getChannel(); }
void CoreManager::OpenPrivacyPolicy() { ChannelSdk::Bridge().openPrivacyPolicy(); }
void CoreManager::OpenUserAgreementByWeb() { ChannelSdk::Bridge().openUserAgreementByWeb(); }

}  // namespace engine
