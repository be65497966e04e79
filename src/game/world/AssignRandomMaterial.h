#pragma once
// Authoring command: gives every mesh renderer among the children a material drawn uniformly
// from `materials` (seeded by the game's random source).
#include <memory>
#include <vector>

#include "platform/loop/MonoBehaviour.h"
#include "platform/render/Material.h"

namespace game {

class AssignRandomMaterial : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(AssignRandomMaterial)
    std::vector<std::shared_ptr<engine::Material>> materials;

    void Assign();
};

}  // namespace game
