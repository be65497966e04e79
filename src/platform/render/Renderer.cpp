/*
 * Keeps one shared list of enabled renderers, held as raw pointers that OnDisable must remove
 * before a renderer is destroyed, and derives each renderer's world box from its mesh.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {
namespace {
std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

void Renderer::OnEnable() {
    auto& r = Renderers();
    // A repeated OnEnable must not list the renderer twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Renderer::OnDisable() { std::erase(Renderers(), this); }
const std::vector<Renderer*>& Renderer::allRenderers() { return Renderers(); }

const Mesh* MeshRenderer::GetMesh() const {
    if (mesh) return mesh.get();
    if (auto* f = gameObject()->GetComponent<MeshFilter>()) return f->mesh.get();
    return nullptr;
}

Bounds Renderer::worldBounds() const {
    const Mesh* m = GetMesh();
    // Without a mesh the box is a single point at the object's position.
    if (!m) return {transform()->position(), Vector3(0)};
    const Bounds& b = m->bounds();
    const Matrix4& w = transform()->localToWorldMatrix();
    // The centre takes the full transform, while the extents below use only the axis columns,
    // since translation does not change size.
    Vector3 c = Vector3(w * Vector4(b.center, 1));
    // Extents of the transformed box: sum of absolute axis contributions.
    Vector3 e = glm::abs(Vector3(w[0]) * b.extents.x) + glm::abs(Vector3(w[1]) * b.extents.y) +
                glm::abs(Vector3(w[2]) * b.extents.z);
    return {c, e};
}

}  // namespace engine
