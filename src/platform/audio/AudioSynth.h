#pragma once
// Renders sound recipes (see AudioRecipe.h) into clips, deterministically: the same recipe and
// seed always give the same samples. Content registers the asset type "SoundRecipe" so that
// recipes authored as JSON assets become clips when first used.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecipe.h"
#include "platform/core/Assets.h"

namespace engine {

class AudioSynth {
public:
    static std::shared_ptr<AudioClip> Render(const AudioRecipe& recipe);
    // Parses and renders; throws AudioRecipeError on a malformed recipe.
    static std::shared_ptr<AudioClip> Render(const nlohmann::json& recipe, std::string name = {});
    // Registers "SoundRecipe" assets with the asset registry.
    static void RegisterAssetType();
};

// A "SoundRecipe" asset: the recipe and the clip rendered from it.
class SoundRecipeAsset final : public Asset {
public:
    const char* TypeName() const override { return "SoundRecipe"; }
    AudioRecipe recipe;
    std::shared_ptr<AudioClip> clip;
};

}  // namespace engine
