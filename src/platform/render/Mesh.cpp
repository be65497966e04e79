/*
 * Computes bounds and normals, merges meshes and generates the basic shapes. The generators append
 * vertices, normals and texture coordinates in step, add triangles wound counter-clockwise as seen
 * from the side the normals point to, and end in MarkChanged(), which refreshes the bounds and
 * raises the version that tells the GPU cache to upload again. Code that edits the arrays directly
 * has to call MarkChanged() itself.
 */
#include "platform/render/Mesh.h"

#include <cmath>

namespace engine {

// Grows the box just enough to hold p: a span of 0 to 4 on one axis that takes in 10 becomes 0 to
// 10, so centre 5 and extent 5.
void Bounds::Encapsulate(const Vector3& p) {
    Vector3 mn = glm::min(min(), p), mx = glm::max(max(), p);
    *this = FromMinMax(mn, mx);
}
bool Bounds::Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}
// Boxes overlap when, on every axis, their centres are no further apart than the sum of their
// extents. Touching counts: 0..2 and 2..4 have centres 2 apart and extents 1 + 1.
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 d = glm::abs(o.center - center), e = o.extents + extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}
Bounds Bounds::FromMinMax(const Vector3& mn, const Vector3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 mn = vertices[0], mx = vertices[0];
    for (auto& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

// Sums the face normals at each vertex. The cross product is left unnormalized, so its length is
// twice the triangle's area and large faces weigh more. Vertices shared by faces come out smooth,
// duplicated ones keep hard edges. Indices must be in range, and the version is not raised here.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = math::Normalized(n);
}

// Adds a transformed copy of o. This mesh's normals and uv must already be as long as its
// vertices, or the appended entries would not line up. The other mesh must not be this one, since
// the loops read its arrays while these grow.
void Mesh::Append(const Mesh& o, const Matrix4& m, const Color* tint) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0). The matrix must be invertible, so no axis
    // may be scaled to 0.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    bool hadColors = !colors.empty() || !o.colors.empty() || tint;
    // Once either side has colours, the vertices already here are filled up with white, so that
    // the appended colours land on their own vertices.
    if (hadColors && colors.size() < vertices.size()) colors.resize(vertices.size(), Color::White());
    for (size_t i = 0; i < o.vertices.size(); ++i) {
        vertices.push_back(Vector3(m * Vector4(o.vertices[i], 1)));
        normals.push_back(i < o.normals.size() ? math::Normalized(nm * o.normals[i]) : Vector3(0, 1, 0));
        uv.push_back(i < o.uv.size() ? o.uv[i] : Vector2(0));
        if (hadColors) {
            Color c = i < o.colors.size() ? o.colors[i] : Color::White();
            // Multiplies per channel, so a source vertex without a colour, taken as white, ends up
            // with exactly the tint.
            if (tint) c = {c.r * tint->r, c.g * tint->g, c.b * tint->b, c.a * tint->a};
            colors.push_back(c);
        }
    }
    // Shifts indices past the vertices that were here before: with 24 of them, index 3 becomes 27.
    for (auto t : o.triangles) triangles.push_back(base + t);
    MarkChanged();
}

namespace {
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->MarkChanged();
    return m;
}
}  // namespace

// Each face has its own four vertices, 24 in all, so that normals and texture coordinates can
// differ at shared corners.
std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& normal : n) {
        // The tangent must not be parallel to the normal, or the cross product below would be
        // zero; the top and bottom faces therefore use X instead of Y.
        Vector3 u = std::fabs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(normal, u);
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& k : s) {
            // Gives a corner of the cube from -1 to 1, which the half size then scales to the
            // requested box.
            Vector3 p = normal + u * k[0] + v * k[1];
            m->vertices.push_back(p * h);
            m->normals.push_back(normal);
            m->uv.push_back({(k[0] + 1) * 0.5f, (k[1] + 1) * 0.5f});
        }
        // Wind counter-clockwise seen from outside.
        Vector3 e1 = m->vertices[base + 1] - m->vertices[base], e2 = m->vertices[base + 2] - m->vertices[base];
        // The cross product of the two edges points along the normal when corners 0, 1, 2 run
        // counter-clockwise from outside; otherwise both triangles are reversed.
        if (glm::dot(glm::cross(e1, e2), normal) > 0)
            m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            m->triangles.insert(m->triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return Finish(m);
}

// A latitude grid from the top pole (y = 0) to the bottom one. The last column repeats the first
// position with u = 1 instead of 0, so the texture closes without running backwards. Both segments
// and rings must be at least 1, as they are divisors.
std::shared_ptr<Mesh> Mesh::Sphere(float r, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    for (int y = 0; y <= rings; ++y) {
        float v = static_cast<float>(y) / rings;
        float phi = v * glm::pi<float>();
        for (int x = 0; x <= segments; ++x) {
            float u = static_cast<float>(x) / segments;
            float th = u * glm::two_pi<float>();
            Vector3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            m->vertices.push_back(n * r);
            m->normals.push_back(n);
            m->uv.push_back({u, 1 - v});
        }
    }
    for (int y = 0; y < rings; ++y)
        for (int x = 0; x < segments; ++x) {
            // Rows hold segments + 1 vertices, so b lies directly below a: with 16 segments, row 2
            // and column 3 give a = 37 and b = 54.
            std::uint32_t a = y * (segments + 1) + x, b = a + segments + 1;
            m->triangles.insert(m->triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return Finish(m);
}

namespace {
// Appends a flat cap as a fan round a centre vertex. It has its own rim vertices because the cap's
// normal differs from the side's, which keeps the edge hard.
void AddDisc(Mesh& m, float r, float y, int segments, bool up) {
    auto c = static_cast<std::uint32_t>(m.vertices.size());
    Vector3 n(0, up ? 1 : -1, 0);
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uv.push_back({0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        float th = glm::two_pi<float>() * i / segments;
        m.vertices.push_back({std::cos(th) * r, y, std::sin(th) * r});
        m.normals.push_back(n);
        m.uv.push_back({0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)});
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t a = c + 1 + i, b = a + 1;
        // The angle runs from +X towards +Z, which is clockwise seen from above, so the upward cap
        // takes its rim vertices in reverse.
        if (up)
            m.triangles.insert(m.triangles.end(), {c, b, a});
        else
            m.triangles.insert(m.triangles.end(), {c, a, b});
    }
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Cylinder(float r, float h, int segments) {
    auto m = std::make_shared<Mesh>();
    float hy = h * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        float th = glm::two_pi<float>() * i / segments;
        Vector3 n(std::cos(th), 0, std::sin(th));
        m->vertices.push_back({n.x * r, -hy, n.z * r});
        m->vertices.push_back({n.x * r, hy, n.z * r});
        m->normals.push_back(n);
        m->normals.push_back(n);
        float u = static_cast<float>(i) / segments;
        m->uv.push_back({u, 0});
        m->uv.push_back({u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Side vertices come in bottom and top pairs, so a and b are this pair and c and d the
        // next: i = 1 gives 2, 3, 4 and 5.
        std::uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        m->triangles.insert(m->triangles.end(), {a, b, c, c, b, d});
    }
    AddDisc(*m, r, hy, segments, true);
    AddDisc(*m, r, -hy, segments, false);
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Cone(float r, float h, int segments) {
    auto m = std::make_shared<Mesh>();
    float hy = h * 0.5f;
    // The side normal leans upward by r / h for each unit outward: radius 1 and height 2 give 0.5.
    // The height must not be zero.
    float slope = r / h;
    for (int i = 0; i < segments; ++i) {
        float t0 = glm::two_pi<float>() * i / segments, t1 = glm::two_pi<float>() * (i + 1) / segments;
        float tm = (t0 + t1) * 0.5f;
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.push_back({std::cos(t0) * r, -hy, std::sin(t0) * r});
        m->vertices.push_back({0, hy, 0});
        m->vertices.push_back({std::cos(t1) * r, -hy, std::sin(t1) * r});
        Vector3 n0 = math::Normalized({std::cos(t0), slope, std::sin(t0)});
        // The tip has no single normal, so each segment gets its own tip vertex, with the normal
        // of the angle halfway across it.
        Vector3 nm = math::Normalized({std::cos(tm), slope, std::sin(tm)});
        Vector3 n1 = math::Normalized({std::cos(t1), slope, std::sin(t1)});
        m->normals.insert(m->normals.end(), {n0, nm, n1});
        m->uv.insert(m->uv.end(), {Vector2(0, 0), Vector2(0.5f, 1), Vector2(1, 0)});
        m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2});
    }
    AddDisc(*m, r, -hy, segments, false);
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Capsule(float r, float h, int segments) {
    auto m = std::make_shared<Mesh>();
    // Half the length of the straight part, with h as the total height: h = 2 and r = 0.5 give
    // 0.5. If h is less than 2 * r this is 0, and the shape is a sphere of radius r.
    float cyl = std::max(0.f, h - 2 * r) * 0.5f;
    int rings = std::max(4, segments / 2);
    // Upper hemisphere, body, lower hemisphere as one latitude grid.
    std::vector<std::pair<float, float>> lat;  // (y offset, phi)
    for (int y = 0; y <= rings; ++y) lat.push_back({cyl, (glm::half_pi<float>()) * y / rings});
    // The equator is listed twice, once at +cyl and once at -cyl, and the strip between those two
    // rows forms the straight body.
    for (int y = 0; y <= rings; ++y) lat.push_back({-cyl, glm::half_pi<float>() + glm::half_pi<float>() * y / rings});
    int rows = static_cast<int>(lat.size());
    for (int y = 0; y < rows; ++y) {
        float phi = lat[y].second;
        for (int x = 0; x <= segments; ++x) {
            float th = glm::two_pi<float>() * x / segments;
            Vector3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            m->vertices.push_back(n * r + Vector3(0, lat[y].first, 0));
            m->normals.push_back(n);
            m->uv.push_back({static_cast<float>(x) / segments, 1.f - static_cast<float>(y) / (rows - 1)});
        }
    }
    for (int y = 0; y < rows - 1; ++y)
        for (int x = 0; x < segments; ++x) {
            std::uint32_t a = y * (segments + 1) + x, b = a + segments + 1;
            m->triangles.insert(m->triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return Finish(m);
}

// Lies flat in XZ round the origin, facing up, with size.y measured along Z. There are (sub + 1)
// squared vertices: sub = 2 gives 9 vertices and 8 triangles.
std::shared_ptr<Mesh> Mesh::Plane(const Vector2& size, int sub) {
    auto m = std::make_shared<Mesh>();
    sub = std::max(1, sub);
    for (int z = 0; z <= sub; ++z)
        for (int x = 0; x <= sub; ++x) {
            float u = static_cast<float>(x) / sub, v = static_cast<float>(z) / sub;
            m->vertices.push_back({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y});
            m->normals.push_back({0, 1, 0});
            m->uv.push_back({u, v});
        }
    for (int z = 0; z < sub; ++z)
        for (int x = 0; x < sub; ++x) {
            std::uint32_t a = z * (sub + 1) + x, b = a + sub + 1;
            m->triangles.insert(m->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->normals.assign(4, Vector3(0, 0, -1));
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Wound to match the normal, so the front side is the one seen from negative Z.
    m->triangles = {0, 2, 1, 0, 3, 2};
    return Finish(m);
}

}  // namespace engine
