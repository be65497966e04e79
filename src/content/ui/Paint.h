#pragma once
// A tiny vector painter for the UI's generated art: shapes given as signed distance functions
// (negative inside, in pixels) are filled with anti-aliased edges onto an RGBA canvas, in image
// coordinates (x right, y down, origin at the top-left pixel's corner).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace content::paint {

using engine::Color;
using engine::Vector2;
// A shape: its signed distance and the box (in pixels) outside which it never reaches.
struct Sdf {
    std::function<float(Vector2)> distance;
    Vector2 lo{-1e9f}, hi{1e9f};
    float operator()(Vector2 p) const { return distance(p); }
};
using Fill = std::function<Color(Vector2)>;

// ---- shapes ----
Sdf Circle(Vector2 centre, float radius);
Sdf Ellipse(Vector2 centre, Vector2 radii);
// A rectangle with rounded corners; `halfSize` from the centre to the edges.
Sdf RoundRect(Vector2 centre, Vector2 halfSize, float radius);
// A segment with round ends of `radius` (a stroke).
Sdf Capsule(Vector2 a, Vector2 b, float radius);
Sdf Polygon(std::vector<Vector2> points);
// A triangle pointing from its base to its tip.
Sdf Spike(Vector2 baseA, Vector2 baseB, Vector2 tip);
Sdf Star(Vector2 centre, float outer, float inner, int points, float rotationDegrees = -90.f);
Sdf Ring(Vector2 centre, float radius, float halfWidth);

Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf shape, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
// Grown by `by` pixels (an outline around the shape).
Sdf Grow(Sdf shape, float by);

// ---- fills ----
Fill Solid(Color c);
// Top to bottom between two y values.
Fill Vertical(float y0, Color top, float y1, Color bottom);
Fill Radial(Vector2 centre, float radius, Color inner, Color outer);

Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // < 1 darker, > 1 lighter (toward white)
Color WithAlpha(Color c, float a);

// Draw and Paint record what to paint; the pixels are made when the canvas is copied out, a band
// of rows at a time (each pixel sees every step in the order given, as if painted at once). A
// whole 256 x 256 canvas of float colours was 1 MB beside its texture while a portrait was made.
class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the shape (coverage from its distance, `softness` pixels of edge) over what is there;
    // only the pixels inside the shape's box are visited.
    void Draw(const Sdf& shape, const Fill& fill, float softness = 1.f);
    void Draw(const Sdf& shape, Color color, float softness = 1.f) { Draw(shape, Solid(color), softness); }
    // A shape in `outline` grown by `width`, then the shape itself.
    void DrawOutlined(const Sdf& shape, const Fill& fill, Color outline, float width);
    // Every pixel from a function of its centre (backgrounds, glows).
    void Paint(const std::function<Color(Vector2)>& pixel);

    std::shared_ptr<engine::Texture> ToTexture() const;
    // A sprite of the whole canvas; `border` for 9-slicing (left, bottom, right, top).
    std::shared_ptr<engine::Sprite> ToSprite(engine::Vector4 border = engine::Vector4(0)) const;
    void CopyTo(engine::Texture& texture) const;

private:
    // One recorded step: a shape filled over its box, or (no shape) every pixel from `fill`.
    struct Step {
        Sdf shape;
        Fill fill;
        float softness = 1.f;
        bool wholeCanvas = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the pixels it may touch
    };
    static void Blend(Color& d, Color c);
    void PaintBand(const Step& step, int bandTop, int bandBottom, std::vector<Color>& band) const;
    int width_, height_;
    std::vector<Step> steps_;
};

}  // namespace content::paint
