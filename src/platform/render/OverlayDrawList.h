#pragma once
// The 2D overlay the renderer draws after the 3D scene: the UI toolkit (and the desktop ad
// simulation, the debug console) fill it each frame with textured, coloured triangles in
// screen pixels (origin bottom-left), batched by texture and clip rectangle.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Material.h"

namespace engine {

struct OverlayVertex {
    float x, y;  // pixels, origin bottom-left
    float u, v;  // texture coordinates, v = 0 at the top row of the texture
    std::uint8_t r, g, b, a;
};

struct OverlayBatch {
    // Null draws untextured (white). A RenderTexture shows what its camera rendered.
    std::shared_ptr<Texture> texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clip = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // pixels, origin bottom-left
    // Multiplies the texture colour (the "_Brightness" of raw images).
    float brightness = 1.f;
    // Alpha-only texture (a glyph atlas): colour from the vertex, coverage from the texture's
    // alpha channel (the renderer reads only alpha; writing the coverage to all four is fine).
    bool alphaTexture = false;
};

struct OverlayDrawList {
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<OverlayBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// Producers add themselves in drawing order (lower order first, drawn under later ones).
class Overlay {
public:
    using Builder = std::function<void(OverlayDrawList&)>;
    static int AddBuilder(int order, Builder builder);
    static void RemoveBuilder(int token);
    // Fills `list` from every builder in order (the renderer calls it once per frame).
    static void Build(OverlayDrawList& list);
};

}  // namespace engine
