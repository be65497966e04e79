/*
 * Checks text layout from several sides: wrapping, alignment, measuring, best fit, colour tags and
 * broken fonts, plus the UTF-8 and caption helpers beneath it. The layout tests share one label
 * and one font. They change the label's fields, then read layout(), which must reflect the new
 * values. Expected widths are summed from the font's own advances rather than written as numbers,
 * so they hold for whatever default font is loaded. The last two tests need no fixture, as they
 * call plain functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "support/ExpectLogged.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class TextLayoutTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        font = Font::Default();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // goes on to use the null label.
        ASSERT_TRUE(font->valid()) << "the test machine has fonts-wqy-microhei";
        label = CreateUIObject<Text>("Label", root(), {0.5f, 0.5f}, {600, 200});
        label->fontSize = 40;
    }
    // Sums the advances at size 40, so it matches the label only while its fontSize is 40 too.
    float Width(const std::string& s) const {
        float w = 0;
        for (char32_t c : utf8::Decode(s)) w += font->Advance(c, 40);
        return w;
    }
    // The text of each laid line.
    std::vector<std::string> Lines() const {
        // All glyphs lie in one array, and a line is a range of it given by firstGlyph and
        // glyphCount.
        const TextLayoutResult& l = label->layout();
        std::vector<std::string> out;
        for (auto& line : l.lines) {
            std::u32string s;
            for (size_t i = 0; i < line.glyphCount; ++i) s.push_back(l.glyphs[line.firstGlyph + i].codePoint);
            out.push_back(utf8::Encode(s));
        }
        return out;
    }
    // The label's anchors coincide, so sizeDelta.x is the width of its rectangle.
    void SetWidth(float w) { label->rectTransform()->sizeDelta.x = w; }
    std::shared_ptr<Font> font;
    Text* label = nullptr;
};

TEST_F(TextLayoutTest, LatinWrapsAtSpaces) {
    label->text = "tap to start the game";
    SetWidth(Width("tap to start") + 2);
    // The space at the break stays in the first line's glyphs, though it does not count towards
    // that line's width.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"tap to start ", "the game"}));
    EXPECT_NEAR(label->layout().lines[0].width, Width("tap to start"), 1e-3f) << "the space at the break hangs";
    // A word wider than the line breaks inside it rather than overflowing.
    label->text = "Megastomp";
    SetWidth(Width("Mega") + 1);
    std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines.front(), "Mega");
    for (auto& l : label->layout().lines) EXPECT_LE(l.width, Width("Mega") + 1);
    // Overflow mode keeps one line per paragraph; newlines always break.
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->text = "tap to start the game\nagain";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"tap to start the game", "again"}));
}

TEST_F(TextLayoutTest, CJKBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    float em = font->Advance(U'钻', 40);
    label->text = "钻石不足！";
    // Four characters fit, so plain wrapping would leave the closing mark alone on the second
    // line.
    SetWidth(em * 4 + 1);
    // "！" may not start a line, so "足" goes down with it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"钻石不", "足！"}));
    label->text = "视频广告未加载完成，请稍后再试！";
    SetWidth(em * 6 + 1);
    std::string joined;
    for (const std::string& line : Lines()) {
        joined += line;
        std::u32string cps = utf8::Decode(line);
        EXPECT_NE(cps.front(), U'，') << line;
        EXPECT_NE(cps.front(), U'！') << line;
    }
    EXPECT_EQ(joined, label->text) << "nothing lost or added";
    // Sixteen characters at no more than six a line need at least three lines.
    EXPECT_GE(Lines().size(), 3u);
    for (auto& l : label->layout().lines) EXPECT_LE(l.width, em * 6 + 1);
    // Mixed: a Latin word stays whole next to CJK.
    label->text = "放 弃 Megastomp";
    // Five letters of the word would still fit on the first line. It moves down whole because,
    // unlike the word in the Latin test, it fits on a line of its own.
    SetWidth(Width("放 弃 Megas"));
    EXPECT_EQ(Lines().back(), "Megastomp");
}

TEST_F(TextLayoutTest, NineWayAlignment) {
    label->text = "1.5K";
    const float w = Width("1.5K");
    const Rect r = label->rectTransform()->rect();  // (-300, -100, 600, 200)
    // The part of the line height that ascent and descent do not cover; the layout puts half above
    // and half below the glyphs. Descent is negative, since it is added to the baseline.
    const float gap = font->LineHeight(40) - (font->Ascent(40) - font->Descent(40));
    // Relies on the enum running left, centre, right within upper, middle, lower. For example, 5
    // is column 5 % 3 = 2 (right) and row 5 / 3 = 1 (middle).
    for (int a = 0; a < 9; ++a) {
        label->alignment = static_cast<TextAnchor>(a);
        const auto& line = label->layout().lines.at(0);
        float expectX = a % 3 == 0 ? r.xMin() : a % 3 == 1 ? -w / 2 : r.xMax() - w;
        EXPECT_NEAR(line.x, expectX, 1e-3f) << a;
        float top = line.baseline + font->Ascent(40) + gap / 2, bottom = line.baseline + font->Descent(40) - gap / 2;
        // top - bottom comes to exactly one line height. The rectangle is centred on y 0, so a
        // middle line has its top half a line height above 0.
        float expectTop = a / 3 == 0 ? r.yMax() : a / 3 == 1 ? (top - bottom) / 2 : r.yMin() + (top - bottom);
        EXPECT_NEAR(top, expectTop, 1e-3f) << a;
    }
}

TEST_F(TextLayoutTest, MeasuringAndTruncation) {
    label->text = "Level 12";
    EXPECT_NEAR(label->preferredWidth(), Width("Level 12"), 1e-3f);
    EXPECT_NEAR(label->preferredHeight(), font->LineHeight(40), 1e-3f);
    label->text = "再来一次再来一次";
    // Three characters fit on a line, so the eight wrap as 3, 3 and 2.
    SetWidth(font->Advance(U'再', 40) * 3 + 1);
    EXPECT_NEAR(label->preferredHeight(), 3 * font->LineHeight(40), 1e-3f) << "wrapped at the current width";
    EXPECT_NEAR(label->preferredWidth(), 8 * font->Advance(U'再', 40), 1e-3f) << "one line, unwrapped";
    label->lineSpacing = 1.5f;
    // Spacing scales every line, the last included: 3 * 1.5 = 4.5.
    EXPECT_NEAR(label->preferredHeight(), 4.5f * font->LineHeight(40), 1e-3f);
    // The rectangle holds two lines at spacing 1: the third is dropped unless it may overflow.
    label->lineSpacing = 1.f;
    // Two and a half lines of room: the third line would end at 3 line heights, so it is dropped
    // whole.
    label->rectTransform()->sizeDelta.y = font->LineHeight(40) * 2.5f;
    EXPECT_EQ(label->layout().lines.size(), 2u);
    EXPECT_TRUE(label->layout().truncated);
    label->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(label->layout().lines.size(), 3u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    label->text = "正在加载中......(5%)";
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 120;
    SetWidth(500);
    label->rectTransform()->sizeDelta.y = 80;
    int size = label->layout().fontSize;
    // The size must lie strictly between the limits. At the maximum, the next size up might fit as
    // well, and the last check would prove nothing.
    ASSERT_GT(size, 10);
    ASSERT_LT(size, 120);
    TextSettings s = label->settings();
    // With best fit off, LayoutText uses the given fontSize, so the chosen size and the next one
    // can be laid out in the same 500 x 80 rectangle.
    s.bestFit = false;
    Rect r = label->rectTransform()->rect();
    s.fontSize = size;
    TextLayoutResult fits = LayoutText(label->text, s, r);
    EXPECT_FALSE(fits.truncated);
    EXPECT_LE(fits.height, 80.f);
    s.fontSize = size + 1;
    TextLayoutResult bigger = LayoutText(label->text, s, r);
    // A size can fail in any of three ways: lines dropped, too tall or too wide.
    EXPECT_TRUE(bigger.truncated || bigger.height > 80.f || bigger.width > 500.f);
}

TEST_F(TextLayoutTest, RichTextColourTags) {
    label->color = {1, 1, 1, 0.5f};
    label->text = "<color=#FF0000>x2</color> <b>gems</b> <colour=red>";
    const TextLayoutResult& l = label->layout();
    std::u32string shown;
    for (auto& g : l.glyphs) shown.push_back(g.codePoint);
    EXPECT_EQ(utf8::Encode(shown), "x2 gems <colour=red>") << "known tags vanish, unknown ones stay text";
    EXPECT_EQ(l.glyphs[0].color, Color(1, 0, 0, 0.5f)) << "tagged parts fade with the label";
    EXPECT_EQ(l.glyphs[1].color, Color(1, 0, 0, 0.5f));
    // Glyph 2 is the space, so glyph 3 is the "g" of "gems", back in the label's own colour after
    // the closing tag.
    EXPECT_EQ(l.glyphs[3].color, Color(1, 1, 1, 0.5f));
    label->supportRichText = false;
    // With rich text off, the tags are ordinary text and each code point gets a glyph.
    EXPECT_EQ(label->layout().glyphs.size(), utf8::Length(label->text));
    label->supportRichText = true;
    // Closing a tag returns to the colour around it, so "c" matches "a" again and "d" has the
    // label's colour. The optional last two digits are alpha: 80 is 128 / 255, which is then
    // multiplied by the label's 0.5.
    label->text = "<color=#00FF0080>a<color=#0000FF>b</color>c</color>d";
    const TextLayoutResult& nested = label->layout();
    EXPECT_EQ(nested.glyphs[0].color.g, 1.f);
    EXPECT_NEAR(nested.glyphs[0].color.a, 128.f / 255.f * 0.5f, 1e-5f);
    EXPECT_EQ(nested.glyphs[1].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(nested.glyphs[2].color, nested.glyphs[0].color);
    EXPECT_EQ(nested.glyphs[3].color, label->color);
}

TEST_F(TextLayoutTest, MissingFontFileFailsSoft) {
    using testing_support::ExpectLogged;
    ExpectLogged notFound(ExpectLogged::kErrors, "Font file not found: /nonexistent/font.ttc");
    // Gives just the end of the message, because the folder in front of it depends on where the
    // sources are.
    ExpectLogged unreadable(ExpectLogged::kErrors, "/CMakeLists.txt (face 0); texts will not be drawn");
    // A failed load still returns an object, so callers test valid() rather than the pointer.
    auto missing = Font::Load("/nonexistent/font.ttc");
    EXPECT_FALSE(missing->valid());
    EXPECT_EQ(notFound.count(), 1);
    label->font = missing;
    label->text = "再来一次";
    EXPECT_EQ(label->preferredWidth(), 0.f);
    EXPECT_TRUE(Draw().indices.empty());
    EXPECT_EQ(missing->MissingGlyphs("ab").size(), 2u);
    // A file that is not a font at all.
    EXPECT_FALSE(Font::Load(MEGASTOMP_SOURCE_DIR "/CMakeLists.txt")->valid());
    EXPECT_EQ(unreadable.count(), 1);
    // Still one: the second file exists, so it must be reported as unreadable and not as missing.
    EXPECT_EQ(notFound.count(), 1);
}

TEST(Utf8, DecodesEncodesAndRepairs) {
    EXPECT_EQ(utf8::Decode("a钻😀"), (std::u32string{U'a', U'钻', U'😀'}));
    EXPECT_EQ(utf8::Encode(U"a钻😀"), "a钻😀");
    EXPECT_EQ(utf8::Decode("\xC3"), std::u32string{U'\uFFFD'}) << "truncated sequence";
    // These two bytes would be a long spelling of "/". Neither is accepted, and each becomes its
    // own replacement character.
    EXPECT_EQ(utf8::Decode("\xC0\xAF"), (std::u32string{U'\uFFFD', U'\uFFFD'})) << "overlong";
    // E4 announces two more bytes, but "x" is not one of them, so it is kept as a character of its
    // own.
    EXPECT_EQ(utf8::Decode("\xE4x"), (std::u32string{U'\uFFFD', U'x'}));
    std::string s = "Gé怪";
    // Removes a whole code point, not a byte: three bytes here and two in the next call.
    ASSERT_TRUE(utf8::PopBack(s));
    EXPECT_EQ(s, "Gé");
    ASSERT_TRUE(utf8::PopBack(s));
    EXPECT_EQ(s, "G");
}

TEST(CaptionFormat, PlaceholdersAndBrokenFormats) {
    EXPECT_EQ(FormatCaption("+{0}", 120), "+120");
    EXPECT_EQ(FormatCaption("{0}/{1}", 2, 5), "2/5");
    EXPECT_EQ(FormatCaption("{0}%", 90), "90%");
    testing_support::ExpectLogged badFormat(testing_support::ExpectLogged::kErrors,
                                            "Bad caption format \"{1} oops\": argument not found");
    // Arguments count from 0, so a single argument has no {1}. The format comes back unchanged,
    // and the error is logged once.
    EXPECT_EQ(FormatCaption("{1} oops", 3), "{1} oops");
    EXPECT_EQ(badFormat.count(), 1);
}

}  // namespace
