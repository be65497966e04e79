/*
 * Turns channels of source meshes into one mesh that follows a spline. LateUpdate compares a key
 * of the spline and the object's placement with the one from the last build and calls Rebuild when
 * they differ; Rebuild empties the mesh and lets Extrude or Place append each channel in turn.
 * Both work out positions in world space and store them in the object's local space. Channel edits
 * are not part of the key, so they need a call to Rebuild.
 */
#include "platform/spline/SplineMeshGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/spline/SeededRandom.h"

namespace engine {

namespace {
// Keeps a divisor at least 1e-6 away from zero without changing the sign of a negative value, so a
// zero scale does not divide a normal by zero.
float NonZero(float v) { return std::fabs(v) < 1e-6f ? (v < 0 ? -1e-6f : 1e-6f) : v; }

// Braces evaluate left to right, so x, y and z are drawn in a fixed order; as ordinary call
// arguments the order would be open and one seed could give different meshes.
Vector3 RandomBetween(SeededRandom& rng, const Vector3& a, const Vector3& b) {
    return {rng.Range(a.x, b.x), rng.Range(a.y, b.y), rng.Range(a.z, b.z)};
}
Vector2 RandomBetween(SeededRandom& rng, const Vector2& a, const Vector2& b) {
    return {rng.Range(a.x, b.x), rng.Range(a.y, b.y)};
}

}  // namespace

SplineSample SplineMeshGenerator::FrameAt(const SplineComputer& spline, const Channel& c, double percent) {
    SplineSample s = spline.Evaluate(percent);
    if (c.overrideNormal) {
        // Removes the part of the custom normal that runs along the track, leaving it
        // perpendicular to forward. If the two are parallel almost nothing remains to normalize,
        // and the spline's own frame is kept.
        Vector3 up = c.customNormal - s.forward * glm::dot(c.customNormal, s.forward);
        if (math::SqrMagnitude(up) > 1e-10f) {
            s.up = math::Normalized(up);
            s.right = glm::cross(s.up, s.forward);
        }
    }
    return s;
}

// mesh_ and built_ are left at their defaults, which makes the copy's next automatic check build a
// mesh.
SplineMeshGenerator::SplineMeshGenerator(const SplineMeshGenerator& other)
    : Component(other), channels(other.channels), autoUpdate(other.autoUpdate), spline_(other.spline_) {}

void SplineMeshGenerator::SetSpline(SplineComputer* spline) {
    spline_ = spline;
    // Forces a build whatever the key says.
    built_ = false;
}

SplineMeshGenerator::Channel& SplineMeshGenerator::AddChannel(std::string name) {
    // The reference points into the vector, so adding another channel may invalidate it.
    channels.emplace_back(std::move(name));
    return channels.back();
}

SplineMeshGenerator::Channel* SplineMeshGenerator::GetChannel(const std::string& name) {
    for (auto& c : channels)
        if (c.name == name) return &c;
    return nullptr;
}

// The object's own transform counts too: vertices are local while the curve is evaluated in world
// space, so moving either one can change the result.
std::uint64_t SplineMeshGenerator::BuildKey(const SplineComputer* spline) const {
    return (spline ? spline->version() + spline->GetInstanceID() : 0) + transform()->version();
}

void SplineMeshGenerator::Awake() {
    if (autoUpdate && spline() && !channels.empty()) Rebuild();
}

void SplineMeshGenerator::LateUpdate() {
    if (!autoUpdate) return;
    SplineComputer* s = spline();
    if (!s || channels.empty()) return;
    if (built_ && builtKey_ == BuildKey(s)) return;
    Rebuild();
}

void SplineMeshGenerator::Rebuild() {
    SplineComputer* s = spline();
    // The Mesh object is created once and refilled, so holders of the shared pointer keep seeing
    // the current geometry.
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = gameObject()->name + " (spline mesh)";
    }
    Mesh& out = *mesh_;
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.colors.clear();
    out.triangles.clear();
    if (s) {
        for (const Channel& c : channels) {
            if (c.meshes.empty() || c.count <= 0) continue;
            if (c.type == Channel::Type::Extrude)
                Extrude(*s, c, out);
            else
                Place(*s, c, out);
        }
    }
    out.MarkChanged();
    gameObject()->GetOrAddComponent<MeshFilter>()->mesh = mesh_;
    builtKey_ = BuildKey(s);
    built_ = true;
}

void SplineMeshGenerator::Extrude(const SplineComputer& spline, const Channel& c, Mesh& out) const {
    const int count = c.count;
    SeededRandom rng(static_cast<std::uint64_t>(c.randomSeed) * 7919u + 17u);
    // One more seam than copies: 3 copies have seams 0 to 3, and copy 1 blends from seam 1 to seam
    // 2, where copy 2 begins. All are drawn up front, so a skipped copy does not shift the random
    // values of later ones.
    std::vector<Vector3> seamScale(count + 1);
    std::vector<Vector2> seamOffset(count + 1);
    for (int k = 0; k <= count; ++k) {
        seamScale[k] = RandomBetween(rng, c.minScale, c.maxScale);
        seamOffset[k] = RandomBetween(rng, c.minOffset, c.maxOffset);
    }
    const double from = std::clamp(c.clipFrom, 0.0, 1.0), to = std::clamp(c.clipTo, 0.0, 1.0);
    const double range = to - from;
    const double length = spline.CalculateLength();
    // Half of a 100 m spline shared by 10 copies gives 5 m each. It serves the stretch of the
    // normals; positions come from percentages.
    const float copyLength = static_cast<float>(std::fabs(range) * length / count);
    const Transform* self = transform();
    const bool withColors = !out.colors.empty() || std::any_of(c.meshes.begin(), c.meshes.end(),
                                                               [](const auto& m) { return m && !m->colors.empty(); });
    // Colours are either absent or one per vertex, so vertices of earlier channels without colours
    // are filled with white first.
    if (withColors) out.colors.resize(out.vertices.size(), Color::White());

    for (int i = 0; i < count; ++i) {
        const Mesh* src = c.meshes[static_cast<size_t>(i) % c.meshes.size()].get();
        if (!src || src->vertices.empty()) continue;
        const Bounds& b = src->bounds();
        const float zMin = b.min().z, depth = b.size().z;
        // The z extent is a divisor below, so a flat source cannot be laid along the spline.
        if (depth < 1e-6f) {
            Debug::LogWarningFormat(
                "SplineMeshGenerator on '{0}': channel '{1}' needs a source mesh with depth along z",
                gameObject()->name, c.name);
            return;
        }
        const float stretch = NonZero(copyLength / depth);
        // Source indices count from 0 and are shifted by the vertices already in the output.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (size_t v = 0; v < src->vertices.size(); ++v) {
            const Vector3 p = src->vertices[v];
            const float zn = std::clamp((p.z - zMin) / depth, 0.f, 1.f);
            // With 4 copies over the full range, the middle of copy 1 lies at (1 + 0.5) / 4 =
            // 0.375.
            const double percent = from + range * (i + zn) / count;
            const SplineSample f = FrameAt(spline, c, percent);
            const Vector3 scale = seamScale[i] + (seamScale[i + 1] - seamScale[i]) * zn;
            const Vector2 offset = seamOffset[i] + (seamOffset[i + 1] - seamOffset[i]) * zn;
            // The spline's size widens x but leaves the height alone.
            const float sx = scale.x * f.size;
            Vector3 world = f.position + f.right * (p.x * sx + offset.x) + f.up * (p.y * scale.y + offset.y);
            out.vertices.push_back(self->InverseTransformPoint(world));
            // Normals follow the inverse of the stretch, so faces stay perpendicular to them.
            Vector3 n = v < src->normals.size() ? src->normals[v] : Vector3(0, 1, 0);
            Vector3 wn = f.right * (n.x / NonZero(sx)) + f.up * (n.y / NonZero(scale.y)) + f.forward * (n.z / stretch);
            out.normals.push_back(math::Normalized(self->InverseTransformDirection(math::Normalized(wn))));
            Vector2 uv = v < src->uv.size() ? src->uv[v] : Vector2(0);
            // The v coordinate grows with metres travelled: at 25 m with uvScale.y 0.1 it is 2.5
            // plus the offset, so a texture keeps its density whatever the number of copies.
            if (c.overrideUV)
                uv = {uv.x * c.uvScale.x + c.uvOffset.x,
                      static_cast<float>(percent * length) * c.uvScale.y + c.uvOffset.y};
            out.uv.push_back(uv);
            if (withColors) out.colors.push_back(v < src->colors.size() ? src->colors[v] : Color::White());
        }
        for (std::uint32_t index : src->triangles) out.triangles.push_back(base + index);
    }
}

void SplineMeshGenerator::Place(const SplineComputer& spline, const Channel& c, Mesh& out) const {
    SeededRandom rng(static_cast<std::uint64_t>(c.randomSeed) * 7919u + 17u);
    const double from = std::clamp(c.clipFrom, 0.0, 1.0), to = std::clamp(c.clipTo, 0.0, 1.0);
    const Matrix4 toLocal = transform()->worldToLocalMatrix();
    for (int i = 0; i < c.count; ++i) {
        const Mesh* src = c.meshes[static_cast<size_t>(i) % c.meshes.size()].get();
        if (!src) continue;
        // The half step centres each copy in its share: 4 copies over the full range sit at 0.125,
        // 0.375, 0.625 and 0.875.
        const SplineSample f = FrameAt(spline, c, from + (to - from) * (i + 0.5) / c.count);
        const Vector3 scale = RandomBetween(rng, c.minScale, c.maxScale) * f.size;
        const Vector2 offset = RandomBetween(rng, c.minOffset, c.maxOffset);
        // Read from right to left: the copy is scaled, turned into the spline's frame, then moved
        // to its point. toLocal afterwards takes out the object's own placement.
        Matrix4 world = glm::translate(Matrix4(1), f.Offset(Vector3(offset, 0))) * glm::mat4_cast(f.rotation()) *
                        glm::scale(Matrix4(1), scale);
        out.Append(*src, toLocal * world);
    }
}

}  // namespace engine
