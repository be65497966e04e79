/*
 * Builds shapes as closures over signed distance, with a box that bounds them, and turns a
 * recorded list of paint steps into texture pixels. The shape functions nest freely, since a
 * combined shape holds its parts by value and derives its own box from theirs. Draw and Paint only
 * append steps to the canvas. CopyTo replays them in recorded order over a buffer of 16 rows, so
 * later steps land on top of earlier ones. ToTexture and ToSprite both go through CopyTo, which
 * leaves the steps in place, so a canvas can be copied out more than once.
 */
#include "content/ui/Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace content::paint {

namespace {
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

Sdf Circle(Vector2 c, float r) {
    return {[c, r](Vector2 p) { return Length(p - c) - r; }, c - Vector2(r), c + Vector2(r)};
}

Sdf Ellipse(Vector2 c, Vector2 radii) {
    // A close approximation of the true distance: scaled circle distance, corrected by the gradient.
    return {[c, radii](Vector2 p) {
                // In q the ellipse is the unit circle, so k0 is 1 on the edge. With radii (10, 5)
                // and p 10 pixels right of the centre, q is (1, 0), k0 is 1 and the distance is 0.
                Vector2 q = (p - c) / radii;
                float k0 = Length(q);
                Vector2 q2 = q / radii;
                float k1 = Length(q2);
                // At the centre k1 is 0 and the division has no answer, so the smaller radius is
                // used as the depth.
                return k1 > 1e-6f ? k0 * (k0 - 1.f) / k1 : -std::min(radii.x, radii.y);
            },
            c - radii, c + radii};
}

Sdf RoundRect(Vector2 c, Vector2 half, float r) {
    return {[c, half, r](Vector2 p) {
                // Moves the corner into the frame of the rounding circle's centre. With half 64
                // and r 40 the middle of the shape gives d = -24, and the line below returns -24 -
                // 40 = -64, the depth to the edge. r should not exceed the smaller half size.
                Vector2 d = glm::abs(p - c) - half + Vector2(r);
                return Length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.f) - r;
            },
            c - half, c + half};
}

Sdf Capsule(Vector2 a, Vector2 b, float r) {
    return {[a, b, r](Vector2 p) {
                Vector2 pa = p - a, ba = b - a;
                // h is the place along the segment nearest to p, held to its ends, which makes the
                // ends round. The floor on the divisor lets a and b coincide: h is then 0 and the
                // shape is a circle.
                float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.f, 1.f);
                return Length(pa - ba * h) - r;
            },
            glm::min(a, b) - Vector2(r), glm::max(a, b) + Vector2(r)};
}

// Needs at least one point, since the distance function reads v[0]. The outline closes itself from
// the last point to the first, and the points may run in either direction.
Sdf Polygon(std::vector<Vector2> v) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (Vector2 p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {[v = std::move(v)](Vector2 p) {
                float d = Dot(p - v[0], p - v[0]);
                // The sign flips for each edge that a ray from p crosses, so an odd number of
                // crossings leaves it negative, meaning inside.
                float s = 1.f;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    Vector2 e = v[j] - v[i], w = p - v[i];
                    // b runs from the nearest place on this edge to p. Squared lengths are
                    // compared, so one square root at the end is enough.
                    Vector2 b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.f, 1.f);
                    d = std::min(d, Dot(b, b));
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            lo, hi};
}

Sdf Spike(Vector2 a, Vector2 b, Vector2 tip) { return Polygon({a, tip, b}); }

Sdf Star(Vector2 c, float outer, float inner, int n, float rotation) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n * 2; ++i) {
        // Outer and inner points alternate at equal angles: five points make ten corners 36
        // degrees apart. Since y runs down, a rotation of -90 puts the first outer point at the
        // top.
        float a = (rotation + 180.f / n * i) * engine::math::Deg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(pts);
}

Sdf Ring(Vector2 c, float r, float w) {
    return {[c, r, w](Vector2 p) { return std::fabs(Length(p - c) - r) - w; }, c - Vector2(r + w), c + Vector2(r + w)};
}

Sdf Union(std::vector<Sdf> parts) {
    // An empty list keeps this inverted box, and Draw then drops the shape because no pixel range
    // is left.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Sdf& s : parts) {
        lo = glm::min(lo, s.lo);
        hi = glm::max(hi, s.hi);
    }
    return {[parts = std::move(parts)](Vector2 p) {
                float d = 1e9f;
                for (const Sdf& s : parts)
                    // A part whose box is farther than the best distance so far cannot be nearer.
                    if (p.x > s.lo.x - d && p.x < s.hi.x + d && p.y > s.lo.y - d && p.y < s.hi.y + d)
                        d = std::min(d, s(p));
                return d;
            },
            lo, hi};
}

Sdf Subtract(Sdf shape, Sdf cut) {
    Vector2 lo = shape.lo, hi = shape.hi;
    // The cut can only remove area, so the box of the shape still bounds the result.
    return {[shape = std::move(shape), cut = std::move(cut)](Vector2 p) { return std::max(shape(p), -cut(p)); }, lo,
            hi};
}

Sdf Intersect(Sdf a, Sdf b) {
    // Boxes that lie apart give lo beyond hi.
    Vector2 lo = glm::max(a.lo, b.lo), hi = glm::min(a.hi, b.hi);
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); }, lo, hi};
}

Sdf Grow(Sdf shape, float by) {
    Vector2 lo = shape.lo - Vector2(by), hi = shape.hi + Vector2(by);
    // Lowering the distance moves the edge outward everywhere, so holes shrink by the same amount.
    return {[shape = std::move(shape), by](Vector2 p) { return shape(p) - by; }, lo, hi};
}

Fill Solid(Color c) {
    return [c](Vector2) { return c; };
}

Fill Vertical(float y0, Color top, float y1, Color bottom) {
    // Equal y values would divide by zero, so they give the top colour. Mix clamps, so pixels
    // beyond y0 and y1 keep the end colours.
    return [=](Vector2 p) { return Mix(top, bottom, y1 != y0 ? (p.y - y0) / (y1 - y0) : 0.f); };
}

Fill Radial(Vector2 c, float r, Color inner, Color outer) {
    return [=](Vector2 p) { return Mix(inner, outer, Length(p - c) / std::max(r, 1e-3f)); };
}

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float f) {
    if (f <= 1.f) return {c.r * f, c.g * f, c.b * f, c.a};
    // A factor of 1.2 moves each channel a fifth of the way to white, 0.5 becoming 0.6; from 2
    // upward the result is white.
    float t = std::min(f - 1.f, 1.f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Canvas::Canvas(int w, int h) : width_(w), height_(h) {}

void Canvas::Blend(Color& d, Color c) {
    // Source-over blending with colours not multiplied by their alpha, hence the division by the
    // combined alpha below. Over an empty pixel c keeps its colour and alpha.
    float a = c.a + d.a * (1 - c.a);
    if (a <= 1e-6f) {
        d = Color(0, 0, 0, 0);
        return;
    }
    d = Color((c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
              (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a);
}

void Canvas::Draw(const Sdf& shape, const Fill& fill, float softness) {
    // PaintBand divides by the softness, so it must stay above zero.
    Step step{shape, fill, std::max(softness, 0.01f)};
    // The soft edge reaches half the softness beyond the outline; this margin keeps the box from
    // clipping it.
    const float reach = step.softness + 1.f;
    step.x0 = std::max(0, static_cast<int>(std::floor(shape.lo.x - reach)));
    step.y0 = std::max(0, static_cast<int>(std::floor(shape.lo.y - reach)));
    step.x1 = std::min(width_, static_cast<int>(std::ceil(shape.hi.x + reach)));
    step.y1 = std::min(height_, static_cast<int>(std::ceil(shape.hi.y + reach)));
    if (step.x0 < step.x1 && step.y0 < step.y1) steps_.push_back(std::move(step));
}

void Canvas::DrawOutlined(const Sdf& shape, const Fill& fill, Color outline, float width) {
    // The grown shape also lies under the interior, so a translucent fill lets the outline colour
    // show through.
    Draw(Grow(shape, width), outline);
    Draw(shape, fill);
}

void Canvas::Paint(const std::function<Color(Vector2)>& pixel) {
    Step step;
    step.fill = pixel;
    // The shape stays without a distance function; this flag keeps PaintBand from calling it.
    step.wholeCanvas = true;
    step.x1 = width_;
    step.y1 = height_;
    steps_.push_back(std::move(step));
}

void Canvas::PaintBand(const Step& step, int bandTop, int bandBottom, std::vector<Color>& band) const {
    const int y0 = std::max(step.y0, bandTop), y1 = std::min(step.y1, bandBottom);
    for (int y = y0; y < y1; ++y) {
        // Row 0 of the buffer is canvas row bandTop.
        Color* row = band.data() + static_cast<size_t>(y - bandTop) * width_;
        for (int x = step.x0; x < step.x1; ++x) {
            Vector2 p(x + 0.5f, y + 0.5f);
            if (step.wholeCanvas) {
                Blend(row[x], step.fill(p));
                continue;
            }
            float d = step.shape(p);
            // Half covered on the outline itself, full at half the softness inside and nothing at
            // half the softness outside.
            float coverage = std::clamp(0.5f - d / step.softness, 0.f, 1.f);
            if (coverage <= 0) continue;
            Color c = step.fill(p);
            c.a *= coverage;
            Blend(row[x], c);
        }
    }
}

void Canvas::CopyTo(engine::Texture& t) const {
    if (t.width != width_ || t.height != height_) t.Resize(width_, height_);
    constexpr int kBandRows = 16;
    std::vector<Color> band(static_cast<size_t>(width_) * kBandRows);
    for (int top = 0; top < height_; top += kBandRows) {
        const int bottom = std::min(height_, top + kBandRows);
        // The buffer is reused, so the previous band's pixels must go before blending starts. A
        // canvas 40 rows high ends with a band of 8 rows.
        std::fill(band.begin(), band.end(), Color(0, 0, 0, 0));
        for (const Step& step : steps_)
            if (step.y0 < bottom && step.y1 > top) PaintBand(step, top, bottom, band);
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width_; ++x) t.SetPixel(x, y, band[static_cast<size_t>(y - top) * width_ + x]);
    }
    ++t.version;
}

std::shared_ptr<engine::Texture> Canvas::ToTexture() const {
    auto t = std::make_shared<engine::Texture>();
    t->repeat = false;
    CopyTo(*t);
    return t;
}

std::shared_ptr<engine::Sprite> Canvas::ToSprite(engine::Vector4 border) const {
    return engine::Sprite::Create(ToTexture(), {}, border);
}

}  // namespace content::paint
