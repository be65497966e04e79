#pragma once
// Components that put geometry on screen. A renderer draws its mesh with its materials
// (one per submesh; the first is used for a single-submesh mesh). `enabled` hides it
// (the invincibility blink switches it).
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class Renderer : public Component {
public:
    const char* TypeName() const override { return "Renderer"; }
    std::vector<std::shared_ptr<Material>> materials;
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials[0]; }
    void SetMaterial(std::shared_ptr<Material> m) {
        if (materials.empty())
            materials.push_back(std::move(m));
        else
            materials[0] = std::move(m);
    }
    // Casts a round blob shadow on the ground under it.
    bool castShadows = false;
    virtual const Mesh* GetMesh() const = 0;
    // World-space bounds (for culling).
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    // Every enabled renderer in an active object, in the order they were enabled.
    static const std::vector<Renderer*>& allRenderers();
};

class MeshFilter : public Component {
public:
    const char* TypeName() const override { return "MeshFilter"; }
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Renderer {
public:
    const char* TypeName() const override { return "MeshRenderer"; }
    // The mesh comes from the object's MeshFilter, or from `mesh` when set directly.
    std::shared_ptr<Mesh> mesh;
    const Mesh* GetMesh() const override;
};

// The models are rigid parts moved by animation, so a skinned renderer draws like a mesh
// renderer; it exists so that code written for skinned characters finds what it expects.
class SkinnedMeshRenderer : public Renderer {
public:
    const char* TypeName() const override { return "SkinnedMeshRenderer"; }
    std::shared_ptr<Mesh> sharedMesh;
    const Mesh* GetMesh() const override { return sharedMesh.get(); }
};

}  // namespace engine
