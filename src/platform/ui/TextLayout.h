#pragma once
// Text layout: rich-text colour tags, line breaking, alignment, truncation and best fit.
// Positions are in the text rectangle's local units (y up); each glyph is placed by its pen
// position on its baseline.
//
// Rich text: <color=#RRGGBB>...</color> and <color=#RRGGBBAA>...</color> (nested tags stack),
// <b>, </b>, <i>, </i> are accepted and have no visual effect with the single face; any other
// '<' is plain text. Lines break at spaces and between any two CJK characters, never before
// closing punctuation (，。！？、 ...) or after opening punctuation (（「 ...); a word wider
// than the line breaks inside it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;
    int fontSize = 40;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    bool bestFit = false;
    int bestFitMinSize = 10, bestFitMaxSize = 40;
    Color color = Color::White();
    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    char32_t codePoint;
    float x, baseline;
    Color color;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    struct Line {
        size_t firstGlyph = 0, glyphCount = 0;
        float x = 0, width = 0, baseline = 0;  // x: left end of the line
    };
    std::vector<Line> lines;
    int fontSize = 0;        // the size used (best fit may shrink it)
    float width = 0;         // widest line
    float height = 0;        // height of the laid lines
    bool truncated = false;  // lines dropped for lack of height
};

// Styled code points of a string with rich text resolved.
struct StyledChar {
    char32_t codePoint;
    Color color;
};
std::vector<StyledChar> ParseRichText(const std::string& text, const Color& baseColor, bool richText);

// Lays `text` into `rect` (the rectangle's own units).
TextLayoutResult LayoutText(const std::string& text, const TextSettings& settings, const Rect& rect);
// Height of the laid text block when wrapped at `width` (no truncation).
float MeasureTextHeight(const std::string& text, const TextSettings& settings, float width);
// Width of the widest line without wrapping.
float MeasureTextWidth(const std::string& text, const TextSettings& settings);

// Whether a line may break between two characters.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine
