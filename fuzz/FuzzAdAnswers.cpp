// One channel answer text through the parser and the ad manager. The answer may only pay the
// callback that waits for its position and session; anything else must be logged and ignored.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/ADManager.h"
#include "platform/sdk/ADResultParam.h"
#include "platform/sdk/ChannelSdk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ADResultParam details(text);
    (void)details.GetResult();
    for (const char* key : engine::ADResultParam::FieldNames()) (void)details.GetValue(key);
    (void)details.GetValue(text);

    engine::ADManager& ads = *engine::ADManager::Instance();
    const std::string position = details.GetPositionName().empty() ? "level_win_mfzs" : details.GetPositionName();
    std::string awaited;
    bool paid = false;
    ads.OpenAd(position, [&](bool, const engine::ADResultParam& answer) {
        if (!answer.wellFormed() || answer.GetPositionName() != position || answer.GetValue("sid") != awaited)
            std::abort();
        paid = true;
    });
    awaited = ads.AwaitedSession(position);
    ads.OnAdResult(text);
    // A second delivery of the same text never pays again.
    bool first = paid;
    paid = false;
    ads.OnAdResult(text);
    if (first && paid) std::abort();
    ads.CloseAd(position);
    return 0;
}
