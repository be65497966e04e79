/*
 * Collects a graphic's triangles as shared vertices, indices and texture runs. SetTexture chooses
 * the run, and the Add methods build on each other down to AddVertex and AddTriangle, which
 * extends the last run. The runs therefore cover the index list in order, without gaps.
 */
#include "platform/ui/UIMesh.h"

#include <cmath>

#include "platform/ui/Rect.h"

namespace engine {

void UIMesh::SetTexture(const std::shared_ptr<Texture>& texture, bool alphaTexture) {
    auto count = static_cast<std::uint32_t>(indices.size());
    if (!runs.empty()) {
        Run& last = runs.back();
        if (last.texture == texture && last.alphaTexture == alphaTexture) return;
        // A run without triangles is reused rather than left empty; its firstIndex still matches
        // the end of the index list.
        if (last.indexCount == 0) {
            last.texture = texture;
            last.alphaTexture = alphaTexture;
            return;
        }
    }
    runs.push_back({texture, alphaTexture, count, 0});
}

std::uint32_t UIMesh::AddVertex(const Vector2& position, const Vector2& uv, const Color& color) {
    vertices.push_back({position, uv, color});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UIMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Triangles added before any SetTexture get a run with a null texture.
    if (runs.empty()) runs.push_back({nullptr, false, static_cast<std::uint32_t>(indices.size()), 0});
    indices.insert(indices.end(), {a, b, c});
    runs.back().indexCount += 3;
}

void UIMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color) {
    std::uint32_t i0 = AddVertex(pos[0], uv[0], color);
    for (int i = 1; i < 4; ++i) AddVertex(pos[i], uv[i], color);
    // The two triangles share the diagonal from corner 0 to corner 2, so four vertices serve six
    // indices.
    AddTriangle(i0, i0 + 1, i0 + 2);
    AddTriangle(i0 + 2, i0 + 3, i0);
}

void UIMesh::AddRect(const Rect& r, const Rect& uvRect, const Color& color) {
    const Vector2 pos[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // Texture v runs downward (0 = top row): the quad's top edge takes the smaller v.
    float u0 = uvRect.xMin(), u1 = uvRect.xMax();
    // For a region with y from 0.25 to 0.75, vTop is 0.25 and vBottom 0.75; for y from 0 to 0.25
    // they are 0.75 and 1.
    float vTop = 1.f - uvRect.yMax(), vBottom = 1.f - uvRect.yMin();
    const Vector2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    AddQuad(pos, uv, color);
}

float UIMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
        // The absolute value makes winding irrelevant; overlapping triangles are each counted in
        // full.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine
