/*
 * Builds a store address from a replaceable pattern, opens it and remembers the last address and
 * the number of openings. The pattern, address and count live in one shared state for the whole
 * process.
 */
#include "platform/sdk/StorePage.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/loop/Application.h"

namespace engine {
namespace {
struct StorePageState {
    std::string pattern = StorePage::kDefaultPattern;
    std::string lastUrl;
    int opened = 0;
};
StorePageState& SharedStorePageState() {
    static StorePageState s;
    return s;
}
}  // namespace

std::string StorePage::UrlFor(const std::string& applicationId) {
    // The pattern is only checked here, at run time. One that asks for {1} throws, as there is a
    // single argument, and the default pattern is used for this call while the bad one stays set.
    try {
        return fmt::format(fmt::runtime(SharedStorePageState().pattern), applicationId);
    } catch (const fmt::format_error&) {
        Debug::LogWarningFormat("Store page pattern \"{0}\" is not a format; using the default",
                                SharedStorePageState().pattern);
        return fmt::format(kDefaultPattern, applicationId);
    }
}

void StorePage::Open(const std::string& applicationId) {
    StorePageState& s = SharedStorePageState();
    s.lastUrl = UrlFor(applicationId);
    ++s.opened;
    Application::OpenURL(s.lastUrl);
}

void StorePage::SetUrlPattern(std::string pattern) { SharedStorePageState().pattern = std::move(pattern); }
int StorePage::OpenCount() { return SharedStorePageState().opened; }
const std::string& StorePage::lastUrl() { return SharedStorePageState().lastUrl; }

}  // namespace engine
