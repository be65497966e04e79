#include "content/Content.h"

#include "content/player/PlayerAssets.h"
#include "game/ads/AdsAssets.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/Level.h"
#include "game/meta/MetaAssetTypes.h"
#include "game/persistence/UAParams.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/audio/AudioSynth.h"

namespace content {

void RegisterAssetTypes() {
    game::RegisterDataBankAssetTypes();
    game::RegisterPersistenceAssetTypes();
    game::RegisterMetaAssetTypes();
    game::RegisterLevelAssetTypes();
    game::RegisterAdsAssetTypes();
    engine::RegisterAnimationAssetTypes();
    engine::AudioSynth::RegisterAssetType();
    RegisterPlayerAssetTypes();
}

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAssetTypes();
    RegisterScenes();
}

std::vector<std::string> Validate() { return {}; }

}  // namespace content
