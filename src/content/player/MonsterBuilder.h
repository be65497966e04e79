#pragma once
// Builds one monster body from its recipe: a rig of pivots the shared animation clips move
// ("Rig", "Rig/Hips", "Rig/Hips/Body", ".../Head", ".../ArmL", ".../ArmR", "Rig/Hips/LegL",
// "Rig/Hips/LegR", "Rig/Hips/Tail"), the parts on them, the extra parts of the recipe, and
// the named points "Weapon Pos" (right fist) and "Combat Particle Spawn Pos" (in front of it).
#include <string>

#include "content/player/PlayerAssets.h"
#include "platform/core/GameObject.h"

namespace content {

struct BuiltBody {
    engine::GameObject* root = nullptr;  // the form object (carries the animator)
    float height = 0;                    // metres, standing
    float width = 0, depth = 0;
};

// Builds under `parent`. `tint` multiplies every colour (enemy kinds darken theirs).
BuiltBody BuildMonsterBody(const FormRecipe& recipe, const std::string& name, engine::Transform* parent,
                           const engine::Color& tint = engine::Color::White());

// The controller every monster form and enemy kind plays ("MonsterController", assets/player/anim).
void AddMonsterAnimator(engine::GameObject* form);

}  // namespace content
