#include "content/player/PlayerContent.h"

#include "content/player/PlayerTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Templates.h"
#include "platform/loop/SceneManager.h"

namespace content {

void RegisterPlayerContent() {
    RegisterEffectTemplates();
    RegisterMonsterTemplates();
    RegisterWeaponTemplates();
    // Monster and weapon models are copied by name when shown or equipped; those the next scene
    // does not ask for again go when unused assets are unloaded (every model the gallery and
    // the unlock screens ever showed stayed built, megabytes over a session).
    static bool sweeping = false;
    if (!sweeping) {
        sweeping = true;
        engine::SceneManager::AddUnusedAssetsHandler(&engine::Templates::ReleaseUnused);
    }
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
