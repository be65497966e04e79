#pragma once
// Triangle meshes: positions, normals, UVs, vertex colours and indices, with bounds.
// Procedural primitives (box, cylinder, sphere, capsule, plane, cone) build the models.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    void Encapsulate(const Vector3& p);
    bool Contains(const Vector3& p) const;
    bool Intersects(const Bounds& o) const;
    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx);
};

class Mesh : public Asset {
public:
    const char* TypeName() const override { return "Mesh"; }

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;  // optional; white when empty
    std::vector<std::uint32_t> triangles;

    // Call after editing the arrays: recomputes bounds and bumps the version the renderer
    // uploads against.
    void MarkChanged();
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }
    size_t triangleCount() const { return triangles.size() / 3; }

    // Appends `other` transformed by `m` (used to bake static geometry).
    void Append(const Mesh& other, const Matrix4& m, const Color* tint = nullptr);

    // Primitives centred on the origin (unit sizes unless given); Y is up.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 16);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16);
    // A square in the XZ plane facing up.
    static std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(10), int subdivisions = 1);
    // A camera-facing unit quad in XY (particles, billboards).
    static std::shared_ptr<Mesh> Quad();

private:
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
