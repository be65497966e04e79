#include "content/RequiredAssets.h"

#include "platform/core/Assets.h"

namespace content {

const std::vector<std::string>& RequiredAssetNames() {
    // Every name the game and the content look up with Find or TryFind (a test keeps this list
    // in step with the sources).
    static const std::vector<std::string> names = {
        "CaptureCameras",
        "Config/GameParams",
        "Config/RemoteConfigParams",
        "Config/UAParams",
        "CurrentLevel",
        "DebrisTuning",
        "EnemyRoster",
        "EnvironmentSettings",
        "FadeMask",
        "GalleryCurrentPage",
        "GiveMoneySendDuration",
        "IdleUpgrades",
        "IdleUpgradesIntroductionShowing",
        "LevelFlowTuning",
        "LoadingProgress",
        "MonsterController",
        "OnIncrementalBought",
        "OnIncrementalUpgradedWithRv",
        "PlayerTuning",
        "SceneryLook",
        "Total Money",
        "baseCurrency",
        "enemyDamage",
        "enemyHp",
        "offlineGems",
        "playerDamage",
        "playerHp",
    };
    return names;
}

void ValidateRequiredAssets(std::vector<std::string>& errors) {
    // By name or by resource path ("Config/GameParams"), as the lookups find them.
    for (const std::string& name : RequiredAssetNames())
        if (!engine::AssetRegistry::Get().Contains(name))
            errors.push_back("'" + name + "': the game reads this asset, but no asset file declares it");
}

}  // namespace content
