// "Weapon_<name>" for every weapon of the catalogue, and the "WeaponPickup" placed on tracks.
#include "content/player/ModelParts.h"
#include "content/player/PlayerTemplates.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/player/Weapon.h"
#include "game/ui/SpinForever.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace content {

namespace {

// Runs as the template's factory. Without a recipe it logs an error and returns the bare root
// instead of null, so copies of the template can still be made, only with nothing to see.
engine::GameObject* BuildWeapon(const std::string& weaponName, const std::string& templateName) {
    auto* root = engine::GameObject::Create(templateName);
    auto* recipe = engine::AssetRegistry::Get().TryFind<WeaponModel>("Model_" + weaponName);
    if (!recipe) {
        engine::Debug::LogErrorFormat("Weapon '{0}' has no model recipe", weaponName);
        return root;
    }
    // Rotation and scale go on the root, so the parts keep the plain figures of the recipe around
    // the grip.
    root->transform()->SetLocalEulerAngles(recipe->gripRotation);
    root->transform()->SetLocalScale(engine::Vector3(recipe->scale));
    // Serves only to look colours up by name through ColorOf; the rest of the form is not used.
    FormRecipe palette;
    palette.colors = recipe->colors;
    MaterialSet mats("Standard", 1.f, 0.6f);
    int n = 0;
    for (const FormRecipe::Part& p : recipe->parts) {
        engine::Color c = palette.ColorOf(p.color);
        // A part glows only if the recipe glows and the part's colour key is exactly "glow";
        // otherwise its emission is black.
        engine::Color glow = recipe->glows && p.color == "glow" ? c : engine::Color::Black();
        auto material = mats.Get(c, glow);
        AddPart(root->transform(), "Part" + std::to_string(n), p.shape, p.size, p.position, p.rotation, material,
                false);
        // Mirrors across the x = 0 plane: position (0.4, 1, 0) with rotation (10, 20, 30) becomes
        // (-0.4, 1, 0) with (10, -20, -30).
        if (p.mirror)
            AddPart(root->transform(), "Part" + std::to_string(n) + "M", p.shape, p.size,
                    {-p.position.x, p.position.y, p.position.z}, {p.rotation.x, -p.rotation.y, -p.rotation.z}, material,
                    false);
        // Counts recipe entries, not pieces, so "Part2" and "Part2M" both come from the third
        // entry.
        ++n;
    }
    return root;
}

// A weapon lying on the track: it spins over a glow, and the monster takes it on touch.
engine::GameObject* BuildPickup() {
    auto* root = engine::GameObject::Create("WeaponPickup");
    // On the default layer: none of the monster's pickup masks, so only the pickup reacts.
    auto* weapon = root->AddComponent<game::Weapon>();
    weapon->isWeaponPickup = true;
    weapon->currentLevel = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("CurrentLevel");
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(2.5f);
    // With radius 2.5 the sphere reaches from y -0.5 to 4.5.
    trigger->SetCenter({0, 2, 0});
    // A full turn takes three seconds.
    root->AddComponent<game::SpinForever>()->degreesPerSecond = {0, 120, 0};
    // The glow is optional; without its template the pickup still works and pickUpFX is not set
    // here.
    if (engine::GameObject* glow = Effect("WeaponGlow")) {
        engine::GameObject* fx = engine::Instantiate(glow, root->transform());
        fx->name = "Pick Up FX";
        weapon->pickUpFX = fx;
    }
    return root;
}

}  // namespace

void RegisterWeaponTemplates() {
    auto& reg = engine::AssetRegistry::Get();
    for (const std::string& name : reg.DeclaredNamesOfType("UnlockableWeapon")) {
        auto* weapon = reg.TryFind<game::UnlockableWeapon>(name);
        // The factory below copies both names, because it can run after this loop has ended.
        std::string templateName = weapon ? weapon->WeaponTemplateName() : "Weapon_" + name;
        // Once per process, as the monsters (see RegisterMonsterTemplates).
        if (!engine::Templates::Has(templateName))
            engine::Templates::Register(
                templateName, [name, templateName] { return BuildWeapon(name, templateName); },
                engine::Templates::Residency::ReleasedWhenUnused);
    }
    if (!engine::Templates::Has("WeaponPickup"))
        engine::Templates::Register("WeaponPickup", [] { return BuildPickup(); });
}

}  // namespace content
