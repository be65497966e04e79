#pragma once
// What the environment themes need of a stretch of track (LevelBlock, in the level folder):
// switching its surface between a generated road and water with borders. The level folder
// builds on this one, so the environment reaches its blocks through this interface.
#include <memory>
#include <vector>

#include "platform/loop/MonoBehaviour.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class ObjectPlacer;
class Renderer;
}  // namespace engine

namespace game {

class TrackBlock : public engine::MonoBehaviour {
public:
    TrackBlock() = default;
    TrackBlock(const TrackBlock& other) = default;

    virtual void CreatePathMesh(std::shared_ptr<engine::Material> material, std::shared_ptr<engine::Mesh> mesh) = 0;
    virtual void DeletePathMesh() = 0;
    // Copies of placer templates laid along the block.
    virtual void CreateWaterPathBorders(const std::vector<engine::Ref<engine::ObjectPlacer>>& templates) = 0;
    virtual void DeletePathBorders() = 0;
    // The renderer of the generated surface while there is one, else null.
    virtual engine::Renderer* PathMeshRenderer() const = 0;
};

}  // namespace game
