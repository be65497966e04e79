#pragma once
// Turns the canvases into overlay triangles: every active root canvas in sorting order, each
// enabled graphic in hierarchy order, moved to screen pixels, its vertex colours multiplied
// by its transition tint and its alpha by the fading groups above it. Consecutive triangles
// that share texture, clip rectangle, brightness and kind (glyph atlas or colour texture)
// go into one batch; fully transparent graphics are left out.
namespace engine {

struct OverlayDrawList;
class Canvas;

class UIBatcher {
public:
    // Appends every canvas to the list (the overlay builder the UI system installs).
    static void Build(OverlayDrawList& list);
    // Appends one canvas.
    static void BuildCanvas(const Canvas* canvas, OverlayDrawList& list);
};

}  // namespace engine
