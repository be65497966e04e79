#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::GetMesh() const {
    if (mesh) return mesh.get();
    if (auto* f = gameObject()->GetComponent<MeshFilter>()) return f->mesh.get();
    return nullptr;
}

Bounds Renderer::worldBounds() const {
    const Mesh* m = GetMesh();
    if (!m) return {transform()->position(), Vector3(0)};
    const Bounds& b = m->bounds();
    const Matrix4& w = transform()->localToWorldMatrix();
    Vector3 c = Vector3(w * Vector4(b.center, 1));
    // Extents of the transformed box: sum of absolute axis contributions.
    Vector3 e = glm::abs(Vector3(w[0]) * b.extents.x) + glm::abs(Vector3(w[1]) * b.extents.y) +
                glm::abs(Vector3(w[2]) * b.extents.z);
    return {c, e};
}

}  // namespace engine
