#pragma once
// The platform store's product page of an application, for the rating prompt. The page
// address is a pattern with {0} for the application identifier; on the desktop it is opened
// through Application::OpenURL (the browser, or a log line) and counted.
#include <string>

namespace engine {

class StorePage {
public:
    static constexpr const char* kDefaultPattern = "market://details?id={0}";

    static std::string UrlFor(const std::string& applicationId);
    static void Open(const std::string& applicationId);
    static void SetUrlPattern(std::string pattern);
    static int OpenCount();
    static const std::string& lastUrl();
};

}  // namespace engine
