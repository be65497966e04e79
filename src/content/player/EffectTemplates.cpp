// The particle effect templates, one per "EffectRecipe" asset: pickup bursts, punch impacts,
// the final punch, confetti, wind lines, the water trail, the stun stars, the weapon glow.
#include "content/player/PlayerTemplates.h"
#include "content/player/PlayerAssets.h"
#include "game/audio/SmallBehaviours.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/render/ParticleSystem.h"

namespace content {

namespace {

// Used for the root emitter and the extra layers alike, so both follow the same rules. Playing on
// awake is fixed here and does not come from the recipe.
void Configure(engine::ParticleSystem& ps, const EffectRecipe& r) {
    ps.duration = r.duration;
    ps.loop = r.loop;
    ps.playOnAwake = true;
    ps.startLifetime = r.startLifetime;
    ps.startSpeed = r.startSpeed;
    ps.startSize = r.startSize;
    ps.startSizeRandom = r.startSizeRandom;
    ps.startColor = r.startColor;
    ps.endColor = r.endColor;
    ps.gravityModifier = r.gravityModifier;
    ps.rateOverTime = r.rateOverTime;
    ps.burstCount = r.burstCount;
    ps.maxParticles = r.maxParticles;
    // A shape name other than "point" or "cone" becomes a sphere, so a misspelt name gives a
    // sphere without an error.
    ps.shape = r.shape == "point"  ? engine::ParticleSystem::Shape::Point
               : r.shape == "cone" ? engine::ParticleSystem::Shape::Cone
                                   : engine::ParticleSystem::Shape::Sphere;
    ps.shapeRadius = r.shapeRadius;
    ps.coneAngle = r.coneAngle;
    ps.worldSpace = r.worldSpace;
    // Each emitter gets its own material, so setting _Additive on one does not change the blending
    // of another.
    ps.material = std::make_shared<engine::Material>();
    ps.material->shader = "Particle";
    ps.material->transparent = true;
    if (r.additive) ps.material->SetFloat("_Additive", 1.f);
}

// Runs when the template is built, not when it is registered, and looks the recipe up by asset
// name at that point. If the recipe is gone, the result is an empty object with that name instead
// of null.
engine::GameObject* BuildEffect(const std::string& recipeName) {
    auto* recipe = engine::AssetRegistry::Get().TryFind<EffectRecipe>(recipeName);
    auto* root = engine::GameObject::Create(recipe ? recipe->templateName : recipeName);
    if (!recipe) return root;
    root->transform()->SetLocalPosition(recipe->position);
    root->transform()->SetLocalEulerAngles(recipe->rotation);
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    Configure(*ps, *recipe);
    // A pooled copy starts its burst afresh each time it is spawned.
    root->AddComponent<game::ClearOnAwake>();
    int n = 0;
    // Only one level of layers is built: the emitters list of a layer itself is not read.
    for (const EffectRecipe& layer : recipe->emitters) {
        auto* child = engine::GameObject::Create("Emitter" + std::to_string(++n), root->transform());
        // The child hangs from a root already moved to the recipe's position, so that position is
        // taken off again. Under an unrotated root, a layer at height 1.5 in a recipe at height 1
        // gets a local height of 0.5.
        child->transform()->SetLocalPosition(layer.position - recipe->position);
        child->transform()->SetLocalEulerAngles(layer.rotation - recipe->rotation);
        Configure(*child->AddComponent<engine::ParticleSystem>(), layer);
        child->AddComponent<game::ClearOnAwake>();
    }
    return root;
}

}  // namespace

// Registers one builder per declared recipe, under its templateName instead of its asset name. The
// builder captures the asset name, not the recipe pointer. If two recipes share a templateName,
// the first one registered stays.
void RegisterEffectTemplates() {
    auto& reg = engine::AssetRegistry::Get();
    for (const std::string& name : reg.DeclaredNamesOfType("EffectRecipe")) {
        auto* recipe = reg.TryFind<EffectRecipe>(name);
        if (!recipe) continue;
        // Once per process, as the monsters (see RegisterMonsterTemplates).
        if (!engine::Templates::Has(recipe->templateName))
            engine::Templates::Register(recipe->templateName, [name] { return BuildEffect(name); });
    }
}

// Returns null after logging when the template is unknown, so callers have to test the result, as
// BuildKind does for "StunStars".
engine::GameObject* Effect(const std::string& templateName) {
    engine::GameObject* t = engine::Templates::TryGet(templateName);
    if (!t) engine::Debug::LogErrorFormat("Effect template '{0}' is not registered", templateName);
    return t;
}

}  // namespace content
