/*
 * Turns a label's fields into a cached layout and that layout into textured quads. `settings()`
 * gathers the layout inputs into one comparable value, `layout()` recomputes when that value, the
 * string or the rectangle differs, and `PopulateMesh` draws the laid glyphs in several offset
 * passes. Positions stay in local units while the bitmaps are made at screen size.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Whatever influences the layout has to be copied here, or changing it would leave the cached
// result in use. Outline, shadow and faux bold are absent because they do not move glyphs.
TextSettings Text::settings() const {
    TextSettings s;
    s.font = activeFont();
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.richText = supportRichText;
    s.bestFit = resizeTextForBestFit;
    s.bestFitMinSize = resizeTextMinSize;
    s.bestFitMaxSize = resizeTextMaxSize;
    s.color = color;
    return s;
}

const TextLayoutResult& Text::layout() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    TextSettings s = settings();
    if (r != cachedRect_ || text != cachedText_ || !(s == cachedSettings_)) {
        cached_ = LayoutText(text, s, r);
        cachedRect_ = r;
        cachedText_ = text;
        cachedSettings_ = s;
    }
    return cached_;
}

float Text::preferredWidth() const { return MeasureTextWidth(text, settings()); }

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    return MeasureTextHeight(text, settings(), rt ? rt->rect().width : 0.f);
}

void Text::PopulateMesh(UIMesh& mesh) const {
    const TextLayoutResult& l = layout();
    // A layout without a usable font is empty too, so the font is not touched below in that case.
    if (l.glyphs.empty()) return;
    std::shared_ptr<Font> f = activeFont();
    // Rasterise at the size the text has on screen (canvas and object scale included).
    float screenScale = std::fabs(transform()->lossyScale().y);
    // Uses the laid-out size, which best fit may have changed. The lower bound keeps the next
    // division from hitting zero.
    int pixelSize = std::clamp(static_cast<int>(std::lround(l.fontSize * screenScale)), 1, 256);
    // Size 40 at scale 2 is rasterised at 80, so this is 0.5 and a bitmap 30 pixels wide covers 15
    // local units.
    float toLocal = static_cast<float>(l.fontSize) / static_cast<float>(pixelSize);
    // One pass per offset: shadow first, then the outline ring, then the glyphs (thickened by
    // the faux bold), so later passes cover earlier ones.
    auto pass = [&](Vector2 offset, const Color* tint) {
        for (const LaidGlyph& g : l.glyphs) {
            const Font::Bitmap& b = f->Raster(g.codePoint, pixelSize);
            if (b.slot.page < 0) continue;  // blank (a space) or not drawable
            auto page = f->atlas().page(b.slot.page);
            // Set for each glyph, since neighbouring glyphs may sit on different atlas pages.
            mesh.SetTexture(page, true);
            float x0 = g.x + offset.x + b.offsetX * toLocal, x1 = x0 + b.slot.width * toLocal;
            float y1 = g.baseline + offset.y + b.offsetTop * toLocal, y0 = y1 - b.slot.height * toLocal;
            float W = static_cast<float>(page->width), H = static_cast<float>(page->height);
            float u0 = b.slot.x / W, u1 = (b.slot.x + b.slot.width) / W;
            // Rows count downwards in the atlas while local y points up, so the top edge takes the
            // smaller v.
            float vTop = b.slot.y / H, vBottom = (b.slot.y + b.slot.height) / H;
            const Vector2 pos[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            const Vector2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
            Color c = g.color;
            // Shadow and outline override rich-text colours but keep each glyph's alpha, so they
            // fade along with the text.
            if (tint) c = Color(tint->r, tint->g, tint->b, tint->a * g.color.a);
            mesh.AddQuad(pos, uv, c);
        }
    };
    constexpr int kRing = 12;
    if (shadowOffset != Vector2(0) && shadowColor.a > 0) {
        pass(shadowOffset, &shadowColor);
        // The shadow gets the same ring of copies, 30 degrees apart, so its silhouette matches the
        // outlined glyph.
        if (outlineWidth > 0)
            for (int i = 0; i < kRing; ++i) {
                float a = 6.2831853f * static_cast<float>(i) / kRing;
                pass(shadowOffset + Vector2(std::cos(a), std::sin(a)) * outlineWidth, &shadowColor);
            }
    }
    if (outlineWidth > 0 && outlineColor.a > 0)
        for (int i = 0; i < kRing; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / kRing;
            pass(Vector2(std::cos(a), std::sin(a)) * outlineWidth, &outlineColor);
        }
    if (fauxBold > 0) {
        pass({-fauxBold, 0}, nullptr);
        pass({fauxBold, 0}, nullptr);
        pass({0, fauxBold}, nullptr);
    }
    pass({0, 0}, nullptr);
}

}  // namespace engine
