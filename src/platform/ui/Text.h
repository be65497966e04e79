#pragma once
// A text label: a UTF-8 string in one font at a size, coloured, aligned 9 ways inside its
// rectangle, wrapped or overflowing horizontally, truncated or overflowing vertically, with
// line spacing, best fit between two sizes and rich-text colour tags
// (<color=#RRGGBB>...</color>, see TextLayout.h). Glyphs come from the font's atlas,
// rasterised at the size they appear on screen.
// Unlike images, texts are no pointer targets unless asked (`raycastTarget`): captions over
// the play field must not take the taps meant for the game.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    const char* TypeName() const override { return "Text"; }
    Text() { raycastTarget = false; }

    std::string text;
    // Null uses Font::Default().
    std::shared_ptr<Font> font;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Chunky captions: an outline drawn around every glyph (`outlineWidth` in local units,
    // 0 = none), a drop shadow under it (`shadowOffset`, zero = none) and a faux bold that
    // thickens the glyphs themselves. Their colours' alpha is multiplied by the text's alpha.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0.f;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{0, 0};
    float fauxBold = 0.f;

    // Width of the text on one line per paragraph, and height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout inside the current rectangle (cached until something changes).
    const TextLayoutResult& layout() const;
    TextSettings settings() const;
    std::shared_ptr<Font> activeFont() const { return font ? font : Font::Default(); }

    void PopulateMesh(UIMesh& mesh) const override;

private:
    mutable TextLayoutResult cached_;
    mutable std::string cachedText_;
    mutable TextSettings cachedSettings_;
    mutable Rect cachedRect_{-1, -1, -1, -1};
};

// A caption from a format with numbered placeholders ("+{0}", "{0}/{1}", "{0}%"). A broken
// format is logged and shown as it is, so a typo in authored text never stops the game.
template <class... Args>
std::string FormatCaption(std::string_view format, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error& e) {
        Debug::LogErrorFormat("Bad caption format \"{0}\": {1}", format, e.what());
        return std::string(format);
    }
}

}  // namespace engine
