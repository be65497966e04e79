/*
 * Sets up the game's content types and scenes once, and runs the content checks that follow the
 * asset loaders. RegisterAll goes through the registrations behind a static flag, and Validate
 * gathers the messages of its checks into one list for ValidateAssets, which also catches what it
 * throws.
 */
#include "content/Content.h"

#include "content/Layers.h"
#include "content/LevelFlowTuning.h"
#include "content/RequiredAssets.h"
#include "content/player/PlayerAssets.h"
#include "content/player/PlayerContent.h"
#include "game/debug/DebugOptions.h"
#include "content/ui/UiContent.h"
#include "content/world/WorldContent.h"
#include "game/ads/AdsAssets.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/LevelAssets.h"
#include "game/meta/MetaAssetTypes.h"
#include "game/persistence/UAParams.h"
#include "game/world/WorldAssets.h"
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
    game::RegisterWorldAssetTypes();
    RegisterPlayerAssetTypes();
    RegisterCaptureCameraTuning();
    LevelFlowTuning::RegisterAssetType();
}

// The flag is set before the work starts, so a nested or later call returns at once.
void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAssetTypes();
    RegisterUiContent();
    RegisterLayers();
    RegisterWorldContent();
    RegisterScenes();
    game::DebugOptions::InstallStartupHooks();
}

std::vector<std::string> Validate(bool buildLevels) {
    std::vector<std::string> errors;
    if (buildLevels)
        ValidateLevels(errors);
    else
        RegisterPlayerContent();  // what the level checks register first, as the game needs it
    // Runs in both branches, so a recorded level pass does not skip the check of required names.
    ValidateRequiredAssets(errors);
    return errors;
}

}  // namespace content
