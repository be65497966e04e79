// The build's asset bundle carries an index in step with the checkout's assets/: a file added to
// or removed from assets/ without a build that writes the index again fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/AssetIndex.h"
#include "platform/core/Assets.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Font.h"

using namespace engine;

namespace {

std::vector<std::string> Missing(const std::vector<std::string>& wanted, const std::vector<std::string>& have) {
    std::vector<std::string> out;
    for (const std::string& f : wanted)
        if (std::find(have.begin(), have.end(), f) == have.end()) out.push_back(f);
    return out;
}

TEST(AssetIndex, TheBundlesIndexListsExactlyTheCheckoutsAssetsAndTheFont) {
    const std::string bundle = AssetRegistry::DefaultRoot();
    std::string text, error;
    ASSERT_TRUE(FileSystem::ReadText(JoinPath(bundle, asset_index::kFileName), text, &error))
        << error << " (the build writes the index into its asset bundle)";
    const std::vector<std::string> indexed = asset_index::Parse(text);

    std::vector<std::string> authored = asset_index::FilesOnDisk(std::string(MEGASTOMP_SOURCE_DIR) + "/assets");
    authored.push_back(Font::kBundledFile);
    EXPECT_EQ(Missing(authored, indexed), std::vector<std::string>{})
        << "in assets/ but not in the bundle's index: build again to write it";
    EXPECT_EQ(Missing(indexed, authored), std::vector<std::string>{})
        << "in the bundle's index but gone from assets/: build again to write it";
    EXPECT_EQ(asset_index::CompareWithDisk(bundle), std::vector<std::string>{});
}

}  // namespace
