/*
 * Turns a string into positioned glyphs. Parsing yields characters with colours, line breaking
 * cuts each paragraph into spans, and `LayoutAtSize` places the spans in the rectangle by
 * alignment. `LayoutText` does this once at the fixed size, or repeatedly while searching for the
 * best fit. The measuring functions take the same path with the limits lifted, so they follow the
 * same breaking and kerning rules.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace engine {
namespace {

bool IsCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
// Characters that must not begin a line; `CanBreakBetween` refuses a break before them.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing = U",.!?:;)]}%，。！？、：；）」』】》〉…‥’”～·";
    return kClosing.find(c) != std::u32string_view::npos;
}
// Characters that must not end a line, so no break is allowed after them.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"([{（「『【《〈‘“";
    return kOpening.find(c) != std::u32string_view::npos;
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Accepts a hex colour or a listed name, with or without quotes. Names are matched exactly, case
// included; on false the caller shows the tag as ordinary text.
bool ParseTagColor(std::string value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return Color::TryParseHtml(value, out);
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},      {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (auto& [name, c] : kNames)
        if (value == name) {
            out = c;
            return true;
        }
    return false;
}

// Ties a font to one size, so breaking and placing use identical advances. The pointer does not
// own the font; the `TextSettings` behind it must outlive this.
struct Metrics {
    const Font* font;
    float size;
    float Advance(char32_t c) const { return font->Advance(c, size); }
    float Kern(char32_t a, char32_t b) const { return font->Kerning(a, b, size); }
};

// A line as a half-open index range into the styled characters. The range keeps trailing spaces,
// but the width leaves them out.
struct Span {
    size_t begin, end;
    float width;
};

// Ignoring trailing spaces lets centred and right-aligned lines align by their visible characters.
float SpanWidth(const std::vector<StyledChar>& chars, size_t b, size_t e, const Metrics& m) {
    while (e > b && IsSpace(chars[e - 1].codePoint)) --e;  // trailing spaces hang
    float w = 0;
    for (size_t i = b; i < e; ++i) {
        w += m.Advance(chars[i].codePoint);
        if (i > b) w += m.Kern(chars[i - 1].codePoint, chars[i].codePoint);
    }
    return w;
}

// Greedy line breaking of one paragraph [begin, end).
void BreakParagraph(const std::vector<StyledChar>& chars, size_t begin, size_t end, bool wrap, float maxWidth,
                    const Metrics& m, std::vector<Span>& out) {
    // `x` is the pen position within the current line; `lastBreak` is the index where the next
    // line could start and counts only while `haveBreak` is set.
    size_t lineStart = begin, lastBreak = 0;
    bool haveBreak = false;
    float x = 0;
    for (size_t i = begin; i < end; ++i) {
        char32_t c = chars[i].codePoint;
        float adv = m.Advance(c) + (i > lineStart ? m.Kern(chars[i - 1].codePoint, c) : 0.f);
        // Spaces do not trigger a wrap, so they may hang past the edge. Requiring `i > lineStart`
        // puts at least one character on a line, however narrow the width, and the tolerance
        // absorbs rounding in an exact fit.
        if (wrap && i > lineStart && !IsSpace(c) && x + adv > maxWidth + 1e-3f) {
            // A word too long for the line has no break to return to and is cut right before this
            // character.
            size_t cut = haveBreak ? lastBreak : i;
            out.push_back({lineStart, cut, SpanWidth(chars, lineStart, cut, m)});
            lineStart = cut;
            while (lineStart < i && IsSpace(chars[lineStart].codePoint)) ++lineStart;
            haveBreak = false;
            // Characters between the cut and `i` move to the new line and are measured again. With
            // advances of 10, no kerning and width 50, "aa bbb" overflows at the last b: the first
            // line is "aa " with width 20, and `x` restarts at 20 for "bb".
            x = lineStart < i ? SpanWidth(chars, lineStart, i, m) : 0.f;
            // Recomputed because `i` may now start the line, where no kerning applies.
            adv = m.Advance(c) + (i > lineStart ? m.Kern(chars[i - 1].codePoint, c) : 0.f);
        }
        x += adv;
        if (i + 1 < end && CanBreakBetween(c, chars[i + 1].codePoint)) {
            lastBreak = i + 1;
            haveBreak = true;
        }
    }
    // Also runs for an empty paragraph, so a blank line still takes up height.
    out.push_back({lineStart, end, SpanWidth(chars, lineStart, end, m)});
}

std::vector<Span> BreakLines(const std::vector<StyledChar>& chars, bool wrap, float maxWidth, const Metrics& m) {
    std::vector<Span> spans;
    size_t start = 0;
    // Goes one step past the end to close the last paragraph; "a\n" therefore gives two lines, the
    // second one empty.
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i].codePoint == U'\n') {
            BreakParagraph(chars, start, i, wrap, maxWidth, m, spans);
            start = i + 1;
        }
    }
    return spans;
}

float LineAdvance(const TextSettings& s, float size) { return s.font->LineHeight(size) * s.lineSpacing; }

TextLayoutResult LayoutAtSize(const std::vector<StyledChar>& chars, const TextSettings& s, const Rect& rect, int size) {
    TextLayoutResult r;
    r.fontSize = size;
    Metrics m{s.font.get(), static_cast<float>(size)};
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Span> spans = BreakLines(chars, wrap, rect.width, m);
    float lineAdvance = LineAdvance(s, m.size);
    if (s.verticalOverflow == VerticalWrapMode::Truncate && lineAdvance > 0) {
        // The slack of 1% of a line forgives rounding: height 99.8 with lines of 25 gives 100.05 /
        // 25, still 4 lines.
        auto fit = static_cast<size_t>(std::floor((rect.height + lineAdvance * 0.01f) / lineAdvance));
        if (spans.size() > fit) {
            spans.resize(fit);
            r.truncated = true;
        }
    }
    r.height = lineAdvance * static_cast<float>(spans.size());
    // Relies on the order of the `TextAnchor` values, three per row: 5 gives row 1 and column 2,
    // middle right.
    int vertical = static_cast<int>(s.alignment) / 3, horizontal = static_cast<int>(s.alignment) % 3;
    // With y pointing up, text too tall for the rectangle spills downwards from the top, both ways
    // from the middle and upwards from the bottom.
    float top = vertical == 0   ? rect.yMax()
                : vertical == 1 ? rect.center().y + r.height * 0.5f
                                : rect.yMin() + r.height;
    // The glyph box sits centred in the line when the spacing is larger than the font's own.
    float glyphHeight = s.font->Ascent(m.size) - s.font->Descent(m.size);
    // Distance from the line's top to its baseline. A line of 60 with ascent 38 and descent -10
    // leaves 12 spare, so it is 6 + 38 = 44.
    float inset = (lineAdvance - glyphHeight) * 0.5f + s.font->Ascent(m.size);
    for (size_t li = 0; li < spans.size(); ++li) {
        const Span& sp = spans[li];
        TextLayoutResult::Line line;
        line.width = sp.width;
        line.baseline = top - lineAdvance * static_cast<float>(li) - inset;
        float x = horizontal == 0   ? rect.xMin()
                  : horizontal == 1 ? rect.center().x - sp.width * 0.5f
                                    : rect.xMax() - sp.width;
        line.x = x;
        line.firstGlyph = r.glyphs.size();
        for (size_t i = sp.begin; i < sp.end; ++i) {
            // Kerning skips the first character, just as in `SpanWidth`; otherwise the glyphs
            // would not end where the aligned width says.
            if (i > sp.begin) x += m.Kern(chars[i - 1].codePoint, chars[i].codePoint);
            r.glyphs.push_back({chars[i].codePoint, x, line.baseline, chars[i].color});
            x += m.Advance(chars[i].codePoint);
        }
        line.glyphCount = r.glyphs.size() - line.firstGlyph;
        r.width = std::max(r.width, sp.width);
        r.lines.push_back(line);
    }
    return r;
}

// Checks `truncated` as well, because a layout with lines cut off has a height that fits.
bool Fits(const TextLayoutResult& r, const Rect& rect) {
    return !r.truncated && r.height <= rect.height + 1e-3f && r.width <= rect.width + 1e-3f;
}

}  // namespace

// Punctuation rules come first, then spaces, then CJK. In a run of spaces the break comes after
// the last one, so the next line starts with a visible character; CJK text may break without
// spaces.
bool CanBreakBetween(char32_t a, char32_t b) {
    if (IsClosing(b) || IsOpening(a)) return false;
    if (IsSpace(a)) return !IsSpace(b);
    return IsCJK(a) || IsCJK(b);
}

// Colours nest through a stack, so closing an inner colour returns to the outer one, and a surplus
// closing tag is ignored. Bold and italic tags are swallowed without effect, while an unknown tag
// or a lone "<" stays visible.
std::vector<StyledChar> ParseRichText(const std::string& text, const Color& base, bool richText) {
    std::u32string s = utf8::Decode(text);
    std::vector<StyledChar> out;
    out.reserve(s.size());
    std::vector<Color> stack;
    for (size_t i = 0; i < s.size(); ++i) {
        if (richText && s[i] == U'<') {
            size_t close = s.find(U'>', i);
            if (close != std::u32string::npos) {
                std::string tag = utf8::Encode(std::u32string_view(s).substr(i + 1, close - i - 1));
                Color c;
                bool consumed = true;
                if (tag == "/color") {
                    if (!stack.empty()) stack.pop_back();
                } else if (tag.rfind("color=", 0) == 0 && ParseTagColor(tag.substr(6), c)) {
                    c.a *= base.a;  // a fading text fades its coloured parts too
                    stack.push_back(c);
                } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
                    consumed = false;
                }
                if (consumed) {
                    i = close;
                    continue;
                }
            }
        }
        // Dropping carriage returns makes "\r\n" count as a single line break.
        if (s[i] == U'\r') continue;
        out.push_back({s[i], stack.empty() ? base : stack.back()});
    }
    return out;
}

TextLayoutResult LayoutText(const std::string& text, const TextSettings& s, const Rect& rect) {
    if (!s.font || !s.font->valid() || text.empty()) return {};
    std::vector<StyledChar> chars = ParseRichText(text, s.color, s.richText);
    if (!s.bestFit) return LayoutAtSize(chars, s, rect, s.fontSize);
    // The largest size in range that fits; the smallest one when none does.
    int lo = std::max(1, s.bestFitMinSize), hi = std::max(lo, s.bestFitMaxSize);
    // The smallest size is tried first, so `best` holds the layout for `lo` throughout the search.
    TextLayoutResult best = LayoutAtSize(chars, s, rect, lo);
    if (!Fits(best, rect)) return best;
    while (lo < hi) {
        // Rounding up is what ends the loop: with 3 and 4 left it tries 4, whereas rounding down
        // would retry 3 forever.
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult r = LayoutAtSize(chars, s, rect, mid);
        if (Fits(r, rect)) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

float MeasureTextHeight(const std::string& text, const TextSettings& s, float width) {
    TextSettings t = s;
    // The rectangle below has no height, so truncation would drop the lines and best fit would
    // fall to its smallest size.
    t.verticalOverflow = VerticalWrapMode::Overflow;
    t.bestFit = false;
    return LayoutText(text, t, Rect(0, 0, width, 0)).height;
}

float MeasureTextWidth(const std::string& text, const TextSettings& s) {
    TextSettings t = s;
    // Without this, the empty rectangle would wrap the text at nearly each character; now the
    // widest paragraph decides the result.
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    t.verticalOverflow = VerticalWrapMode::Overflow;
    t.bestFit = false;
    return LayoutText(text, t, Rect()).width;
}

}  // namespace engine
