#pragma once
// A collider made from a mesh (the object's MeshFilter or MeshRenderer mesh when none is set).
// Non-convex meshes are static triangle meshes (also usable by kinematic bodies); a dynamic
// body gets the mesh's convex hull. Edits to the mesh (Mesh::MarkChanged) rebuild the shape.
#include <memory>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    const char* TypeName() const override { return "MeshCollider"; }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    Bounds localBounds() const override;

protected:
    void BuildShape(physics_internal::ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody) const override;
    bool ShapeSourceChanged() const override;
    bool HasShapeSource() const override { return true; }
    void OnShapeBuilt() override;

private:
    const Mesh* SourceMesh() const;
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
    const Mesh* builtMesh_ = nullptr;
    std::uint64_t builtVersion_ = 0;
};

}  // namespace engine
