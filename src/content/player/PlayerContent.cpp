#include "content/player/PlayerContent.h"

#include "content/player/PlayerTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Templates.h"

namespace content {

void RegisterPlayerContent() {
    RegisterEffectTemplates();
    RegisterMonsterTemplates();
    RegisterWeaponTemplates();
    if (!engine::Templates::Has("SFXSource"))
        engine::Templates::Register("SFXSource", [] {
            auto* g = engine::GameObject::Create("SFX Source");
            g->AddComponent<engine::AudioSource>()->playOnAwake = false;
            return g;
        });
    // Render every sound now, not in the middle of the first run.
    auto& reg = engine::AssetRegistry::Get();
    for (const std::string& name : reg.DeclaredNamesOfType("SoundRecipe")) reg.TryFind<engine::SoundRecipeAsset>(name);
}

}  // namespace content
