#pragma once
// The channel SDK's core manager: the channel's name and its legal pages.
#include <string>

namespace engine {

class CoreManager {
public:
    static CoreManager* Instance();

    // The channel name, such as "oppo", "huawei" or "vivo".
    std::string GetChannel();
    void OpenPrivacyPolicy();
    void OpenUserAgreementByWeb();
};

}  // namespace engine
