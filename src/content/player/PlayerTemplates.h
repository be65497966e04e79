#pragma once
// The player content's templates: "Monster_<name>" for every monster of the catalogue,
// "Weapon_<name>" for every weapon, the "WeaponPickup" the tracks hold, and the particle
// effects named by their recipes ("PickupToxic", "PunchImpact1", "Confetti", ...).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"

namespace content {

void RegisterMonsterTemplates();
void RegisterWeaponTemplates();
void RegisterEffectTemplates();

// A synthesised sound by its recipe's name (null, logged, when there is none).
std::shared_ptr<engine::AudioClip> Sound(const std::string& name);
std::vector<std::shared_ptr<engine::AudioClip>> Sounds(const std::vector<std::string>& names);

// A particle effect template by name (null, logged, when it is not registered).
engine::GameObject* Effect(const std::string& templateName);

}  // namespace content
