/*
 * Loads the UAParams asset, with its strings and event references, and offers one call that
 * registers both this type and RemoteConfigParams.
 */
#include "game/persistence/UAParams.h"

#include "game/persistence/RemoteConfigParams.h"
#include "platform/core/AssetLoadContext.h"

namespace game {

UAParams* UAParams::Instance() {
    auto& reg = engine::AssetRegistry::Get();
    if (!reg.Contains("Config/UAParams")) return nullptr;
    return reg.TryFind<UAParams>("Config/UAParams");
}

void UAParams::RegisterAssetType() {
    engine::AssetRegistry::Get().RegisterType("UAParams", [](const engine::AssetLoadContext& c) {
        auto p = std::make_unique<UAParams>();
        // A field missing from the asset becomes an empty string, or for barrels an empty list.
        p->lizardSillyRunAnimation = c.Get<std::string>("lizardSillyRunAnimation", "");
        p->lizardRegularRunAnimation = c.Get<std::string>("lizardRegularRunAnimation", "");
        p->barrels = c.Get<std::vector<std::string>>("barrels", {});
        // These are references to other assets, fetched as optional ones, unlike the plain values
        // above.
        p->levelReady = c.GetOptionalAsset<ScriptableEvent<>>("levelReady");
        p->defaultCamera = c.GetOptionalAsset<ScriptableEvent<>>("defaultCamera");
        p->fat2FitCamera = c.GetOptionalAsset<ScriptableEvent<>>("fat2FitCamera");
        p->bridgeCenterCamera = c.GetOptionalAsset<ScriptableEvent<>>("bridgeCenterCamera");
        p->topViewCamera = c.GetOptionalAsset<ScriptableEvent<>>("topViewCamera");
        p->moreDistanceCamera = c.GetOptionalAsset<ScriptableEvent<>>("moreDistanceCamera");
        return p;
    });
}

// The registry learns here how to build these two types, so this call belongs before the first use
// of either Instance().
void RegisterPersistenceAssetTypes() {
    RemoteConfigParams::RegisterAssetType();
    UAParams::RegisterAssetType();
}

}  // namespace game
