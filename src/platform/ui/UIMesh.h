#pragma once
// The triangles one graphic produces, in its local units, split into runs by texture. The
// batcher moves them to screen pixels and merges runs into the overlay draw list.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Texture;

struct UIVertex {
    Vector2 position;
    Vector2 uv;  // v = 0 at the top row of the texture
    Color color;
};

struct UIMesh {
    struct Run {
        std::shared_ptr<Texture> texture;
        bool alphaTexture = false;
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Run> runs;

    void Clear() {
        vertices.clear();
        indices.clear();
        runs.clear();
    }
    // Following triangles use this texture (a new run when it differs from the current one).
    void SetTexture(const std::shared_ptr<Texture>& texture, bool alphaTexture = false);
    std::uint32_t AddVertex(const Vector2& position, const Vector2& uv, const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners bottom-left, top-left, top-right, bottom-right with their texture coordinates.
    void AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color);
    // An axis-aligned quad mapping `r` onto the texture region `uvRect` (x, y = u, v of the
    // bottom-left corner; the region grows up in v toward the top of the image).
    void AddRect(const struct Rect& r, const struct Rect& uvRect, const Color& color);
    // Sum of triangle areas (tests and geometry checks).
    float Area() const;
};

}  // namespace engine
