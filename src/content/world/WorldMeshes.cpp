/*
 * Builds the world's models as vertex data in code. Faceted shapes go through Facet, which writes
 * triangles straight into the mesh, while rounded ones are put together from stock cylinders and
 * spheres by AppendTinted and At. Colour is stored per vertex, so one mesh can show several
 * colours under a single material. Builders that write the mesh's arrays themselves finish with
 * MarkChanged; those that only append parts don't call it.
 */
#include "content/world/WorldMeshes.h"

#include <cmath>

#include "platform/spline/SeededRandom.h"

namespace content::meshes {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

// One flat-shaded triangle (its own vertices, so the facet keeps its normal), wound to face
// away from the origin: the models it builds are convex around their centre.
void Facet(Mesh& m, const Vector3& a, Vector3 b, Vector3 c, const Color& color) {
    // The cross product's direction shows which way the triangle is wound. Slivers with almost no
    // area are dropped, because their normal couldn't be normalised.
    Vector3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-12f) return;
    // The sum of the corners points from the origin towards the triangle's middle, so a negative
    // dot product means the normal faces inward. Swapping two corners reverses the winding, and
    // the normal is flipped to match. The shape must therefore surround the origin.
    if (glm::dot(n, a + b + c) < 0) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vector3& p : {a, b, c}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(Vector2(0.5f));
        m.colors.push_back(color);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

void AppendTinted(Mesh& into, const Mesh& part, const engine::Matrix4& at, const Color& c) {
    into.Append(part, at, &c);
}

// Scales first and moves second, so the position isn't affected by the scale.
engine::Matrix4 At(const Vector3& position, const Vector3& scale = Vector3(1)) {
    return glm::scale(glm::translate(engine::Matrix4(1.f), position), scale);
}

}  // namespace

// Each step round the axis adds six triangles: one for the table, two each for the crown and
// girdle, and one for the pavilion. Eight facets make 48 triangles.
std::shared_ptr<Mesh> Gem(int facets) {
    auto m = std::make_shared<Mesh>();
    m->name = "Gem";
    const float tableR = 0.28f, girdleR = 0.5f, crownY = 0.18f, tableY = 0.32f, culetY = -0.45f;
    const Color bright(1, 1, 1, 1), mid(0.82f, 0.86f, 0.95f, 1), deep(0.62f, 0.68f, 0.85f, 1);
    for (int i = 0; i < facets; ++i) {
        float a0 = 2 * kPi * i / facets, a1 = 2 * kPi * (i + 1) / facets, am = (a0 + a1) * 0.5f;
        Vector3 g0(std::cos(a0) * girdleR, crownY, std::sin(a0) * girdleR);
        Vector3 g1(std::cos(a1) * girdleR, crownY, std::sin(a1) * girdleR);
        // Half a step either side of the middle angle leads back to a0 and a1, so the table's
        // corners line up with those of the girdle.
        Vector3 t0(std::cos(am - kPi / facets) * tableR, tableY, std::sin(am - kPi / facets) * tableR);
        Vector3 t1(std::cos(am + kPi / facets) * tableR, tableY, std::sin(am + kPi / facets) * tableR);
        Vector3 girdleLow0 = g0 - Vector3(0, 0.08f, 0), girdleLow1 = g1 - Vector3(0, 0.08f, 0);
        // Table, crown, girdle band and pavilion, wound to face outward.
        Facet(*m, Vector3(0, tableY, 0), t1, t0, bright);
        Facet(*m, t0, t1, g1, mid);
        Facet(*m, t0, g1, g0, bright);
        Facet(*m, g0, g1, girdleLow1, mid);
        Facet(*m, g0, girdleLow1, girdleLow0, mid);
        // Alternating tints set neighbouring pavilion facets apart. With an odd number of facets
        // the first and last, which touch, are both mid.
        Facet(*m, girdleLow0, girdleLow1, Vector3(0, culetY, 0), (i % 2) ? deep : mid);
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Pill(const Color& left, const Color& right) {
    auto capsule = Mesh::Capsule(0.32f, 1.3f, 14);
    auto m = std::make_shared<Mesh>();
    m->name = "Pill";
    // Lying along x: the capsule's y becomes x.
    engine::Matrix4 lay = glm::rotate(engine::Matrix4(1.f), -kPi / 2, Vector3(0, 0, 1));
    m->Append(*capsule, lay);
    m->colors.resize(m->vertices.size());
    // Coloured after the turn, by final x. A vertex exactly at x = 0 takes the right colour.
    for (size_t i = 0; i < m->vertices.size(); ++i) m->colors[i] = m->vertices[i].x < 0 ? left : right;
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Barrel(const Color& body, const Color& hoops, const Color& lid) {
    auto m = std::make_shared<Mesh>();
    m->name = "Barrel";
    auto drum = Mesh::Cylinder(0.5f, 1.3f, 18);
    // The hoops stand 0.03 proud of the drum and the lid's top 0.04 above it (0.69 against 0.65),
    // so no two surfaces lie in the same plane and flicker.
    auto hoop = Mesh::Cylinder(0.53f, 0.1f, 18);
    auto cap = Mesh::Cylinder(0.42f, 0.06f, 18);
    AppendTinted(*m, *drum, At(Vector3(0)), body);
    AppendTinted(*m, *hoop, At(Vector3(0, 0.32f, 0)), hoops);
    AppendTinted(*m, *hoop, At(Vector3(0, -0.32f, 0)), hoops);
    AppendTinted(*m, *cap, At(Vector3(0, 0.66f, 0)), lid);
    return m;
}

std::shared_ptr<Mesh> Buoy(const Color& a, const Color& b) {
    auto m = std::make_shared<Mesh>();
    m->name = "Buoy";
    auto band = Mesh::Cylinder(0.45f, 0.4f, 14);
    // Three bands, centred at 0.2, 0.6 and 1.0, stack from 0 to 1.2 in colours a, b, a. The ball
    // on top shares the last band's colour.
    for (int i = 0; i < 3; ++i) AppendTinted(*m, *band, At(Vector3(0, 0.2f + 0.4f * i, 0)), i % 2 ? b : a);
    AppendTinted(*m, *Mesh::Sphere(0.42f, 12, 8), At(Vector3(0, 1.25f, 0)), a);
    return m;
}

std::shared_ptr<Mesh> Rock(unsigned seed) {
    engine::SeededRandom rng(seed);
    auto sphere = Mesh::Sphere(1.f, 7, 5);
    // Each vertex is moved in or out along its own radius, which keeps the shape around the origin
    // as Facet needs. The squash is applied to the corners before Facet, so the normals fit the
    // final shape.
    for (auto& v : sphere->vertices) v *= rng.Range(0.75f, 1.15f);
    auto m = std::make_shared<Mesh>();
    m->name = "Rock";
    for (size_t i = 0; i + 2 < sphere->triangles.size(); i += 3) {
        const auto& v = sphere->vertices;
        Facet(*m, v[sphere->triangles[i]] * Vector3(1.2f, 0.7f, 1),
              v[sphere->triangles[i + 1]] * Vector3(1.2f, 0.7f, 1),
              v[sphere->triangles[i + 2]] * Vector3(1.2f, 0.7f, 1), Color::White());
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Tree(const Color& leaves, const Color& trunk) {
    auto m = std::make_shared<Mesh>();
    m->name = "Tree";
    // The trunk's foot is at y = 0, so a tree stands on the point it is placed at. Its top at 2.2
    // is hidden in the main ball, which starts at 1.5.
    AppendTinted(*m, *Mesh::Cylinder(0.25f, 2.2f, 8), At(Vector3(0, 1.1f, 0)), trunk);
    auto ball = Mesh::Sphere(1.f, 10, 7);
    AppendTinted(*m, *ball, At(Vector3(0, 3.0f, 0), Vector3(1.5f)), leaves);
    AppendTinted(*m, *ball, At(Vector3(0.6f, 2.4f, 0.3f), Vector3(1.0f)), leaves);
    AppendTinted(*m, *ball, At(Vector3(-0.5f, 2.5f, -0.4f), Vector3(1.1f)), leaves);
    return m;
}

std::shared_ptr<Mesh> Cloud(unsigned seed) {
    engine::SeededRandom rng(seed);
    auto m = std::make_shared<Mesh>();
    m->name = "Cloud";
    auto ball = Mesh::Sphere(1.f, 12, 8);
    // Four to six balls.
    int n = 4 + rng.Index(3);
    for (int i = 0; i < n; ++i) {
        // Centres the row on x = 0: four balls start from -2.25, -0.75, 0.75 and 2.25 before the
        // jitter. Balls shrink towards the ends, where one at 2.25 keeps 1 - 2.25 / 6.4, about 65
        // percent of its drawn radius.
        float x = (i - (n - 1) * 0.5f) * 1.5f + rng.Range(-0.3f, 0.3f);
        float r = rng.Range(1.2f, 2.0f) * (1.f - std::fabs(x) / (n * 1.6f));
        // Named draws: the order of a call's arguments differs between compilers.
        const float y = rng.Range(-0.2f, 0.4f);
        const float z = rng.Range(-0.5f, 0.5f);
        AppendTinted(*m, *ball, At(Vector3(x, y, z), Vector3(r, r * 0.75f, r)), Color::White());
    }
    return m;
}

std::shared_ptr<Mesh> BakeBoxes(const std::vector<engine::Bounds>& boxes) {
    auto m = std::make_shared<Mesh>();
    auto unit = Mesh::Box(Vector3(1));
    // Stretches a unit box to each bound's size and moves it to its centre. An empty list gives an
    // empty mesh.
    for (const engine::Bounds& b : boxes) m->Append(*unit, At(b.center, b.size()));
    return m;
}

}  // namespace content::meshes
