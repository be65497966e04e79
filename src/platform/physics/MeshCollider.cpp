/*
 * Turns a mesh into a Bullet shape, either a convex hull or a triangle mesh, with the world scale
 * baked into the vertices. The source mesh is looked up afresh on each use, so a finished build
 * records the mesh and version it saw, and the change test compares the current ones with that
 * record.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/render/Renderer.h"

namespace engine {

using namespace physics_internal;

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    MarkShapeChanged();
}

const Mesh* MeshCollider::SourceMesh() const {
    if (mesh_) return mesh_.get();
    // A MeshFilter without a mesh does not end the search; the renderer is asked next.
    if (auto* f = gameObject()->GetComponent<MeshFilter>(); f && f->mesh) return f->mesh.get();
    if (auto* r = gameObject()->GetComponent<MeshRenderer>()) return r->GetMesh();
    return nullptr;
}

Bounds MeshCollider::localBounds() const {
    const Mesh* m = SourceMesh();
    return m ? m->bounds() : Bounds{};
}

bool MeshCollider::ShapeSourceChanged() const {
    const Mesh* m = SourceMesh();
    // The stored pointer is only compared, not followed, since it does not keep the mesh alive.
    return m != builtMesh_ || (m && m->version() != builtVersion_);
}

void MeshCollider::OnShapeBuilt() {
    builtMesh_ = SourceMesh();
    builtVersion_ = builtMesh_ ? builtMesh_->version() : 0;
}

void MeshCollider::BuildShape(ShapeBuild& out, const Vector3& worldScale, bool forDynamicBody) const {
    const Mesh* m = SourceMesh();
    if (!m || m->vertices.empty()) return;  // nothing to collide with until a mesh is set
    Bounds b = m->bounds();
    // The abs keeps the size positive under a mirrored scale: 2 scaled by -3 gives 6. The volume
    // is that of the bounding box.
    Vector3 size = glm::abs(b.size() * worldScale);
    out.volume = size.x * size.y * size.z;
    if (convex_ || forDynamicBody) {
        // A collider set to convex gets the same hull whatever its body does; otherwise the hull
        // is owed to the dynamic body alone.
        out.dependsOnMotion = !convex_;
        if (!convex_)
            Debug::LogWarning("MeshCollider on '" + gameObject()->name +
                              "': a moving body uses the convex hull of its mesh");
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the loop.
        for (const Vector3& v : m->vertices) hull->addPoint(ToBt(v * worldScale), false);
        hull->recalcLocalAabb();
        if (m->vertices.size() > 32) hull->optimizeConvexHull();
        out.shape = std::move(hull);
        return;
    }
    out.dependsOnMotion = true;
    if (m->triangles.size() < 3) return;
    auto tris = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = m->vertices;
    // Leftover indices are dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
        std::uint32_t i0 = m->triangles[i], i1 = m->triangles[i + 1], i2 = m->triangles[i + 2];
        if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size()) continue;
        tris->addTriangle(ToBt(v[i0] * worldScale), ToBt(v[i1] * worldScale), ToBt(v[i2] * worldScale));
    }
    if (tris->getNumTriangles() == 0) return;
    // The shape keeps a bare pointer to the triangle data, so that data is handed out too and must
    // outlive the shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
    out.triangles = std::move(tris);
}

}  // namespace engine
