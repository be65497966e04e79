/*
 * Registers loaders that build the two ad asset types from their JSON entries, using defaults for
 * absent members.
 */
#include "game/ads/AdsAssets.h"

#include "game/ads/AdPlacement.h"
#include "game/ads/AdsType.h"
#include "platform/core/AssetLoadContext.h"

namespace game {

void RegisterAdsAssetTypes() {
    auto& registry = engine::AssetRegistry::Get();
    registry.RegisterType("AdsTypeData", [](const engine::AssetLoadContext& ctx) {
        auto a = std::make_unique<AdsTypeData>();
        a->name = ctx.name();
        a->UseNameAsKey = ctx.Get<bool>("useNameAsKey", true);
        int bits = ctx.Get<int>("value", 0);
        // The range is checked before the cast: 5 means Banner plus RewardVideo, while 8 is
        // reported as a failure.
        if (bits < 0 || bits > static_cast<int>(AdsType::All)) ctx.Fail("value", "ad kinds from 0 (None) to 7 (All)");
        a->m_editorValue = static_cast<AdsType>(bits);
        // Enable comes last, once the key choice and value are set.
        a->Enable();
        return a;
    });
    registry.RegisterType("AdPlacementList", [](const engine::AssetLoadContext& ctx) {
        auto a = std::make_unique<AdPlacementList>();
        a->name = ctx.name();
        a->list = ctx.Get<std::vector<std::string>>("list", {});
        return a;
    });
}

}  // namespace game
