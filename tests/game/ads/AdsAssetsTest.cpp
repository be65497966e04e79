/*
 * Loads ad assets into the global asset registry and checks that good data passes validation and
 * that a bad value is reported. Both tests clear the registry before and after their work, so that
 * neither sees assets left over from elsewhere.
 */
#include <gtest/gtest.h>

#include "game/ads/AdPlacement.h"
#include "game/ads/AdsAssets.h"
#include "game/ads/AdsType.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

using namespace game;

TEST(AdsAssets, TheAuthoredAdConfigurationLoads) {
    auto& registry = engine::AssetRegistry::Get();
    registry.Clear();
    RegisterAdsAssetTypes();
    registry.LoadDirectory(engine::AssetRegistry::DefaultRoot() + "/ads");
    EXPECT_TRUE(registry.ValidateAll().empty());
    auto* kinds = registry.Find<AdsTypeData>("Player Ads Type");
    EXPECT_EQ(kinds->Value(), AdsType::All) << "the loaded value is in the data bank";
    auto* list = registry.Find<AdPlacementList>("IdleUpgradePlacements");
    // The list counts from zero, so index 2 is its third entry.
    EXPECT_EQ((AdPlacement{list, 2}).Value(), "IdleUpgrade:OfflineGems");
    registry.Clear();
}

TEST(AdsAssets, AdKindsOutsideTheFlagSetAreRejectedWithTheField) {
    testing_support::TempDir dir;
    engine::FileSystem::WriteText(dir.File("bad.json"),
                                  R"({"name": "Bad Ads Type", "type": "AdsTypeData", "value": 9})");
    auto& registry = engine::AssetRegistry::Get();
    registry.Clear();
    RegisterAdsAssetTypes();
    registry.LoadDirectory(dir.Indexed());
    auto problems = registry.ValidateAll();
    // ASSERT ends the test when the count is wrong, because problems[0] below would read past the
    // end of an empty vector.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("value"), std::string::npos) << problems[0];
    registry.Clear();
}
