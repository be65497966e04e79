#pragma once
// Destructible building templates, one per building kind and colour ("Building/<kind>/<n>"):
// an intact mesh, a voxel version of box pieces under a rigid root, a trigger volume, the
// smash behaviour with its sound and burst, and the brick-theme hook.
#include "content/world/WorldContentAssets.h"

namespace engine {
class GameObject;
}

namespace content {

// Registers a template for every colour of every building kind declared under assets/world.
void RegisterBuildingTemplates();
engine::GameObject* BuildBuilding(const BuildingKind& kind, int variant);

}  // namespace content
