/*
 * Turns an image's rectangle, sprite and fill settings into textured geometry. PopulateMesh takes
 * the area from DrawingRect, gives up when it is empty, sets the texture and then hands over to
 * one builder chosen by `type`. A sliced image without a sprite border is drawn as a simple one,
 * and a radial fill passes through AddFilled to AddRadial. The builders keep no state, so the mesh
 * follows the fields as they stand at the call.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Vector2 s = sprite->size();
    rt->SetSizeWithCurrentAnchors(0, s.x);
    rt->SetSizeWithCurrentAnchors(1, s.y);
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // A sliced image fills the whole rectangle even with `preserveAspect`, since its centre is
    // there to stretch.
    if (!preserveAspect || !sprite || type == Type::Sliced) return r;
    Vector2 s = sprite->size();
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
    // The spare length is shared out by the pivot. A square sprite in a 200 x 100 rectangle has
    // ratios 1 and 2, so it becomes 100 wide and, with pivot x 0.5, moves right by 50.
    if (rectRatio > spriteRatio) {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * rt->pivot.y;
        r.height = h;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    mesh.SetTexture(sprite ? sprite->texture : nullptr);
    switch (type) {
        case Type::Simple: AddSimple(mesh, r); break;
        case Type::Sliced: AddSliced(mesh, r); break;
        case Type::Filled: AddFilled(mesh, r); break;
    }
}

void Image::AddSimple(UIMesh& mesh, const Rect& r) const {
    mesh.AddRect(r, sprite ? sprite->uvRect() : Rect(0, 0, 1, 1), color);
}

void Image::AddSliced(UIMesh& mesh, const Rect& r) const {
    if (!sprite || !sprite->hasBorder()) return AddSimple(mesh, r);
    Rect uv = sprite->uvRect();
    Vector2 px = sprite->size();
    float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.f;
    Vector4 b = sprite->border / ppu;  // left, bottom, right, top in local units
    // A rectangle smaller than its borders shrinks them in proportion.
    float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.f;
    // Borders of 30 + 30 in a height of 40 give 2/3, so each takes 20 and the middle row vanishes.
    float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.f;
    const float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    const Vector4& bp = sprite->border;
    // Texture cuts use the unscaled pixel borders, so a shrunken corner still shows its whole
    // piece of the sprite. A 20 pixel border on a 100 pixel sprite cuts a fifth into its texture
    // range.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * bp.x / px.x, uv.xMax() - uv.width * bp.z / px.x, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * bp.y / px.y, uv.yMax() - uv.height * bp.w / px.y,
                         uv.yMax()};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            Rect cell = Rect::MinMax(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]);
            // Drops the cells of a zero border, or of a centre squeezed out by shrunken borders.
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.AddRect(cell, Rect::MinMax(us[ix], vs[iy], us[ix + 1], vs[iy + 1]), color);
        }
    }
}

// Rectangle and texture range are cut by the same fraction, so the picture is uncovered rather
// than squeezed.
void Image::AddFilled(UIMesh& mesh, const Rect& r) const {
    float fill = math::Clamp01(fillAmount);
    if (fill <= 0.f) return;
    Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    Rect pos = r, tex = uv;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            pos.width = r.width * fill;
            tex.width = uv.width * fill;
            // Growing from the right moves both starts. With x 0, width 200 and fill 0.25, the
            // strip covers 150 to 200 and shows the last quarter of the texture range.
            if (fillOrigin == Right) {
                pos.x = r.xMax() - pos.width;
                tex.x = uv.xMax() - tex.width;
            }
            break;
        case FillMethod::Vertical:
            pos.height = r.height * fill;
            tex.height = uv.height * fill;
            if (fillOrigin == Top) {
                pos.y = r.yMax() - pos.height;
                tex.y = uv.yMax() - tex.height;
            }
            break;
        case FillMethod::Radial360: return AddRadial(mesh, r, uv);
    }
    mesh.AddRect(pos, tex, color);
}

// A fan around the centre. Angles are measured on the rectangle normalised to a square, so
// an eighth of a fill always reaches a corner, whatever the rectangle's proportions.
void Image::AddRadial(UIMesh& mesh, const Rect& r, const Rect& uv) const {
    float fill = math::Clamp01(fillAmount);
    static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // Bottom, Right, Top, Left
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = fill * 360.f * (fillClockwise ? -1.f : 1.f);
    auto vertexAt = [&](float degrees) {
        float a = degrees * math::Deg2Rad;
        Vector2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 45 degrees gives (1, 1), the top right corner.
        d /= std::max(std::fabs(d.x), std::fabs(d.y));
        Vector2 n = (d + Vector2(1)) * 0.5f;  // 0..1 across the rectangle
        Vector2 p(r.x + n.x * r.width, r.y + n.y * r.height);
        // Texture v runs downward.
        Vector2 t(uv.x + n.x * uv.width, 1.f - (uv.y + n.y * uv.height));
        return mesh.AddVertex(p, t, color);
    };
    std::uint32_t centre = mesh.AddVertex(r.center(), {uv.x + uv.width * 0.5f, 1.f - (uv.y + uv.height * 0.5f)}, color);
    std::uint32_t prev = vertexAt(start);
    // Corners lie at 45 + 90k degrees; the fan passes through each corner it sweeps over.
    float end = start + sweep;
    float step = fillClockwise ? -90.f : 90.f;
    // Finds the first corner in the direction of the sweep. From -90, clockwise gives floor(-1.5)
    // = -2 and so -135, anticlockwise gives ceil(-1.5) = -1 and so -45.
    float corner = fillClockwise ? std::floor((start - 45.f) / 90.f) * 90.f + 45.f
                                 : std::ceil((start - 45.f) / 90.f) * 90.f + 45.f;
    if (corner == start) corner += step;
    // The comparison is strict, so a corner exactly at `end` is left to the closing triangle. A
    // clockwise quarter from -90 ends at -180: it passes -135, stops before -225 and makes two
    // triangles.
    while (fillClockwise ? corner > end : corner < end) {
        std::uint32_t v = vertexAt(corner);
        mesh.AddTriangle(centre, prev, v);
        prev = v;
        corner += step;
    }
    mesh.AddTriangle(centre, prev, vertexAt(end));
}

}  // namespace engine
