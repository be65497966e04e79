// "Monster_<name>": a PlayerCharacterType root with three evolution forms, each with its own
// animator, animation events and dissolve materials.
#include "content/player/MonsterBuilder.h"
#include "content/player/PlayerTemplates.h"
#include "game/meta/CharacterType.h"
#include "game/player/AnimationEvents.h"
#include "game/player/CharacterEvolutionType.h"
#include "game/player/PlayerCharacterType.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"

namespace content {

// An empty name means no sound and passes silently; a name without a recipe is logged. Both give
// null, so callers must accept a null clip.
std::shared_ptr<engine::AudioClip> Sound(const std::string& name) {
    if (name.empty()) return nullptr;
    auto* recipe = engine::AssetRegistry::Get().TryFind<engine::SoundRecipeAsset>(name);
    if (!recipe) {
        engine::Debug::LogErrorFormat("Sound '{0}' has no recipe", name);
        return nullptr;
    }
    return recipe->clip;
}

// Names that give no clip are dropped, so the result can be shorter than the input and its
// positions need not match.
std::vector<std::shared_ptr<engine::AudioClip>> Sounds(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (const auto& n : names)
        if (auto clip = Sound(n)) out.push_back(clip);
    return out;
}

namespace {

engine::GameObject* BuildMonster(const std::string& characterName) {
    auto* recipe = engine::AssetRegistry::Get().TryFind<MonsterModel>("Model_" + characterName);
    auto* root = engine::GameObject::Create("Monster_" + characterName);
    auto* skin = root->AddComponent<game::PlayerCharacterType>();
    // The character type is attached before this check, so a missing recipe yields a root with an
    // empty form list rather than null.
    if (!recipe) {
        engine::Debug::LogErrorFormat("Monster '{0}' has no model recipe", characterName);
        return root;
    }
    // Looked up once so that the forms share the clips, and a missing name is logged once per
    // monster, not once per form.
    auto footsteps = Sounds(recipe->footsteps);
    for (size_t i = 0; i < recipe->forms.size(); ++i) {
        const FormRecipe& form = recipe->forms[i];
        BuiltBody body = BuildMonsterBody(form, "Evolution " + std::to_string(i + 1), root->transform());
        auto* evolution = body.root->AddComponent<game::CharacterEvolutionType>();
        evolution->t_name = form.displayName;
        evolution->endWinRoar = Sound(form.winRoar);
        evolution->framingHeight = body.height;
        AddMonsterAnimator(body.root);
        auto* events = body.root->AddComponent<game::AnimationEvents>();
        events->isEnemy = false;
        events->footstepsSFX = footsteps;
        // The forms are built up front as siblings and the first one alone starts active. The list
        // below keeps recipe order, so index 0 is "Evolution 1".
        body.root->SetActive(i == 0);
        skin->characterEvolutionTypes.push_back(evolution);
    }
    return root;
}

}  // namespace

void RegisterMonsterTemplates() {
    auto& reg = engine::AssetRegistry::Get();
    for (const std::string& name : reg.DeclaredNamesOfType("CharacterType")) {
        auto* character = reg.TryFind<game::CharacterType>(name);
        // A character asset that can't be found falls back to "Monster_" plus its name, the name
        // BuildMonster also gives the root. The lambda below copies the name, since the loop's
        // reference may be gone when it runs.
        std::string templateName = character ? character->SkinTemplateName() : "Monster_" + name;
        // Once per process: the main scene registers its content on every load, and a second
        // registration would build the whole tree again and leave the first in the template store.
        if (!engine::Templates::Has(templateName))
            engine::Templates::Register(
                templateName, [name] { return BuildMonster(name); }, engine::Templates::Residency::ReleasedWhenUnused);
    }
}

}  // namespace content
