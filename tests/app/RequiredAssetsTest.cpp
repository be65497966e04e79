// The list of assets the game reads by name stays in step with the sources: every name a source
// looks up with Find or TryFind is on it, so the asset check misses none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RequiredAssets, EveryNameTheSourcesLookUpIsOnTheList) {
    const std::filesystem::path src = std::filesystem::path(MEGASTOMP_SOURCE_DIR) / "src";
    const std::string list = ReadAll(src / "content" / "RequiredAssets.cpp");
    ASSERT_FALSE(list.empty());
    const std::regex lookup(R"re(\b(?:TryFind|Find)<[A-Za-z_:]+>\("([^"]+)"\))re");
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
            ++found;
            const std::string name = (*it)[1];
            EXPECT_NE(list.find("\"" + name + "\","), std::string::npos)
                << entry.path().lexically_relative(src).string() << " reads '" << name
                << "', which src/content/RequiredAssets.cpp does not list";
        }
    }
    EXPECT_GT(found, 10) << "the lookups were not found at all";
}

}  // namespace
