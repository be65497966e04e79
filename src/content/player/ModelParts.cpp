/*
 * Builds the pieces of a model from a shape name and a size. AddPart creates a child object, asks
 * UnitMesh or CapsuleMesh for a mesh and lets the object's scale carry the size, so parts of the
 * same shape share one mesh from a static cache. The caller passes the material in; a MaterialSet
 * can supply it from its own cache, which lasts as long as the set.
 */
#include "content/player/ModelParts.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/render/Mesh.h"

namespace content {

using engine::Mesh;
using engine::Vector3;

std::shared_ptr<engine::Material> MaterialSet::Get(const engine::Color& color, const engine::Color& emission) {
    // Three decimals make the key, so colours that round to the same text share the material of
    // the first one asked for. The shader and glossiness are fixed per set and need no place in
    // the key.
    std::string key = fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f}", color.r, color.g, color.b,
                                  color.a, emission.r, emission.g, emission.b);
    auto& slot = byColor_[key];
    if (!slot) {
        slot = std::make_shared<engine::Material>();
        slot->shader = shader_;
        slot->SetColorMain(color);
        slot->SetFloat("_Glossiness", glossiness_);
        if (emission.r + emission.g + emission.b > 0) slot->SetColor("_EmissionColor", emission);
        if (shader_ == "Dissolve") {
            slot->SetFloat("Push", 0.f);
            slot->SetFloat("NoiseScaleFactor", noiseScaleFactor_);
        }
    }
    return slot;
}

namespace {
// A shape name not listed here gets the box. The meshes are shared by the parts that use them, so
// editing one in place would reshape the others.
std::shared_ptr<Mesh> UnitMesh(const std::string& shape) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    auto& m = cache[shape];
    if (!m) {
        if (shape == "sphere")
            m = Mesh::Sphere(0.5f, 20, 14);
        else if (shape == "cylinder")
            m = Mesh::Cylinder(0.5f, 1.f, 18);
        else if (shape == "cone")
            m = Mesh::Cone(0.5f, 1.f, 18);
        else
            m = Mesh::Box(Vector3(1));
    }
    return m;
}

// A capsule keeps round caps when stretched: one mesh per length-to-width ratio.
std::shared_ptr<Mesh> CapsuleMesh(float ratio) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    // Ratios are rounded to steps of 1/20 and raised to at least 1. A part sized 0.2 x 0.33 x 0.2
    // has ratio 1.65, key 33 and a mesh 1.65 long, which the scale of 0.2 brings back to 0.33.
    int key = std::max(20, static_cast<int>(std::lround(ratio * 20.f)));
    auto& m = cache[key];
    if (!m) m = Mesh::Capsule(0.5f, static_cast<float>(key) / 20.f, 18);
    return m;
}
}  // namespace

engine::GameObject* AddPart(engine::Transform* parent, const std::string& name, const std::string& shape,
                            const Vector3& size, const Vector3& position, const Vector3& rotation,
                            std::shared_ptr<engine::Material> material, bool skinned) {
    auto* g = engine::GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalEulerAngles(rotation);
    std::shared_ptr<Mesh> mesh;
    Vector3 scale = size;
    if (shape == "capsule") {
        // The floor keeps the ratio finite for a part of zero width.
        float width = std::max(1e-3f, std::max(size.x, size.z));
        mesh = CapsuleMesh(size.y / width);
        // The length already sits in the mesh, so y takes the width; scaling by size.y would count
        // the length twice and stretch the caps.
        scale = Vector3(size.x, width, size.z);
    } else {
        mesh = UnitMesh(shape);
    }
    g->transform()->SetLocalScale(scale);
    if (skinned) {
        auto* r = g->AddComponent<engine::SkinnedMeshRenderer>();
        r->sharedMesh = mesh;
        r->SetMaterial(std::move(material));
    } else {
        auto* r = g->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->SetMaterial(std::move(material));
    }
    return g;
}

engine::Transform* AddNode(engine::Transform* parent, const std::string& name, const Vector3& position) {
    auto* g = engine::GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(position);
    return g->transform();
}

void SetLayerRecursively(engine::GameObject* root, int layer) {
    root->layer = layer;
    for (engine::Transform* c : root->transform()->children()) SetLayerRecursively(c->gameObject(), layer);
}

}  // namespace content
