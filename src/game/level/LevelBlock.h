#pragma once
// One stretch of track: its path, the road surface generated along it and, when the ground is
// water, the border decorations laid along it. The environment themes switch the surface
// between the two.
#include <memory>
#include <vector>

#include "game/world/TrackBlock.h"

namespace engine {
class SplineComputer;
class SplineMeshGenerator;
class ObjectPlacer;
}  // namespace engine

namespace game {

class LevelBlock : public TrackBlock {
public:
    ENGINE_TYPE_NAME(LevelBlock)
    ENGINE_REFERENCES(TrackBlock, _pathMesh, blockPath, pathBorders)
    engine::Ref<engine::SplineMeshGenerator> _pathMesh;
    engine::Ref<engine::SplineComputer> blockPath;
    std::vector<engine::Ref<engine::ObjectPlacer>> pathBorders;

    engine::SplineComputer* Path() const { return blockPath.get(); }

    void Awake() override;
    void Start() override;

    void CreatePathMesh(std::shared_ptr<engine::Material> material, std::shared_ptr<engine::Mesh> mesh) override;
    void DeletePathMesh() override;
    void CreateWaterPathBorders(const std::vector<engine::Ref<engine::ObjectPlacer>>& templates) override;
    engine::ObjectPlacer* CreatePathBorder(engine::ObjectPlacer* borderTemplate);
    void DeletePathBorders() override;
    engine::Renderer* PathMeshRenderer() const override;
};

}  // namespace game
