#pragma once
// A TrueType face read with stb_truetype (a .ttc collection gives one face by index), with a
// glyph cache that rasterises each glyph at a pixel size on first use into a GlyphAtlas.
// The default face is WenQuanYi Micro Hei, which covers ASCII, Latin-1 and CJK, so Chinese
// captions and digits come from one font. A missing or unreadable font file fails soft: one
// error is logged, `valid()` is false, texts measure zero and draw nothing.
//
// Sizes are em sizes: a font size of 40 maps the font's em square to 40 units.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/GlyphAtlas.h"

struct stbtt_fontinfo;

namespace engine {

class Font {
public:
    // The default face's file inside the asset folder (the build copies it there from the
    // system's font package).
    static constexpr const char* kBundledFile = "fonts/wqy-microhei.ttc";

    // The shared default face ($MEGASTOMP_FONT overrides the path), loaded on first use.
    static std::shared_ptr<Font> Default();
    // Loads a face; never throws (an unusable file gives a font with valid() false).
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return info_ != nullptr; }
    const std::string& path() const { return path_; }

    bool HasGlyph(char32_t codePoint) const;
    // Code points of a UTF-8 string the face cannot draw (each once, in order of first
    // appearance). Line breaks and tabs need no glyph. An invalid font lacks everything.
    std::vector<char32_t> MissingGlyphs(std::string_view utf8) const;

    // Metrics at an em size, in the same units as the size.
    float Ascent(float size) const;
    float Descent(float size) const;     // negative: below the baseline
    float LineHeight(float size) const;  // ascent - descent + line gap
    float Advance(char32_t codePoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool kerning = false;

    // A glyph rasterised at an integer pixel em size: its atlas slot and where the bitmap
    // sits relative to the pen on the baseline (pixels, y up).
    struct Bitmap {
        GlyphAtlas::Slot slot;
        int offsetX = 0, offsetTop = 0;  // left edge; top edge above the baseline
    };
    const Bitmap& Raster(char32_t codePoint, int pixelSize);
    const GlyphAtlas& atlas() const { return atlas_; }

private:
    Font() = default;
    int GlyphIndex(char32_t codePoint) const;
    float Scale(float size) const;

    std::string path_;
    std::vector<unsigned char> data_;
    stbtt_fontinfo* info_ = nullptr;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float unitsPerEmScale_ = 0.f;  // scale for a 1-unit em
    mutable std::unordered_map<char32_t, int> glyphIndex_;
    mutable std::unordered_map<char32_t, int> advance_;
    std::unordered_map<std::uint64_t, Bitmap> bitmaps_;
    GlyphAtlas atlas_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine
