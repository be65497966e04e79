/*
 * Loads one font face from disk, answers metric and coverage questions about it, and turns glyphs
 * into atlas bitmaps. Load reads the bytes, checks the face's table directory and only then sets
 * info_, and the query methods treat a null info_ as a font without glyphs. Lookups go from code
 * point to glyph index to stb_truetype, with the answers cached per code point in unscaled font
 * units, so one entry serves every size. Raster is the one path that writes to the atlas, and it
 * caches by code point and pixel size together.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/AssetRoot.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

namespace engine {

namespace {
// Big-endian, as font files store their numbers: bytes 00 01 00 00 give 0x00010000. There is no
// bounds check here, so the caller must know that at + 3 lies inside the data.
std::uint32_t ReadU32(const std::vector<unsigned char>& d, size_t at) {
    return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) |
           d[at + 3];
}
// stb_truetype trusts its input; check the table directory of the face before handing it over.
bool FaceLooksSound(const std::vector<unsigned char>& d, int offset) {
    // Load passes -1 for a header it could not use, so the sign is tested before the cast to
    // size_t. The 12 bytes are the fixed header in front of the table records.
    if (offset < 0 || static_cast<size_t>(offset) + 12 > d.size()) return false;
    auto at = static_cast<size_t>(offset);
    std::uint32_t tag = ReadU32(d, at);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    // The table count is 16 bits wide and each record takes 16 bytes: a face at offset 0 with 10
    // tables needs at least 12 + 160 = 172 bytes.
    size_t tables = (std::uint32_t(d[at + 4]) << 8) | d[at + 5];
    if (at + 12 + tables * 16 > d.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        size_t entry = at + 12 + i * 16;
        // Held in 64 bits so that the sum cannot wrap: 0xFFFFFFF0 + 0x20 would come out as 0x10 in
        // 32 bits and pass the test. Table offsets count from the start of the file, not of the
        // face, hence the comparison with the whole size.
        std::uint64_t start = ReadU32(d, entry + 8), length = ReadU32(d, entry + 12);
        if (start + length > d.size()) return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    // Load returns an object even when it fails, so a bad default file is tried and logged once,
    // not at each call.
    if (!font) {
        const char* env = std::getenv("MEGASTOMP_FONT");
        font = Load(env && *env ? std::string(env) : JoinPath(FindAssetRoot(), kBundledFile), 0);
    }
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Font> f(new Font());
    f->path_ = path;
    if (!FileSystem::ReadBytes(path, f->data_)) {
        Debug::LogErrorFormat("Font file not found: {0}; texts will not be drawn", path);
        return f;
    }
    // A collection ("ttcf") lists its faces' offsets; check the index against it first.
    const auto& d = f->data_;
    bool headerOk = d.size() >= 12;
    // The offset list starts at byte 12 with 4 bytes per face, so face 1 needs at least 20 bytes.
    // A failed check becomes offset -1 below, which FaceLooksSound turns down.
    if (headerOk && ReadU32(d, 0) == 0x74746366u)
        headerOk = faceIndex >= 0 && static_cast<std::uint32_t>(faceIndex) < ReadU32(d, 8) &&
                   12 + 4 * (static_cast<size_t>(faceIndex) + 1) <= d.size();
    int offset = headerOk ? stbtt_GetFontOffsetForIndex(d.data(), faceIndex) : -1;
    auto* info = new stbtt_fontinfo();
    // The order matters: stbtt_InitFont follows the table offsets, so it runs only once the
    // directory check has passed. It also keeps a pointer into data_, which must therefore not be
    // resized or replaced while info_ is in use.
    if (!FaceLooksSound(f->data_, offset) || !stbtt_InitFont(info, f->data_.data(), offset)) {
        delete info;
        Debug::LogErrorFormat("Font file cannot be read: {0} (face {1}); texts will not be drawn", path, faceIndex);
        return f;
    }
    f->info_ = info;
    stbtt_GetFontVMetrics(info, &f->ascent_, &f->descent_, &f->lineGap_);
    f->unitsPerEmScale_ = stbtt_ScaleForMappingEmToPixels(info, 1.f);
    return f;
}

// Defined here because the header only forward-declares stbtt_fontinfo, and delete needs the
// complete type.
Font::~Font() { delete info_; }

int Font::GlyphIndex(char32_t cp) const {
    if (!info_) return 0;
    auto it = glyphIndex_.find(cp);
    if (it != glyphIndex_.end()) return it->second;
    // Glyph 0 is the face's missing-glyph entry, which is why HasGlyph compares with 0. Zeros are
    // cached too, so an absent character is searched for once.
    int g = stbtt_FindGlyphIndex(info_, static_cast<int>(cp));
    glyphIndex_.emplace(cp, g);
    return g;
}

bool Font::HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }

std::vector<char32_t> Font::MissingGlyphs(std::string_view text) const {
    std::vector<char32_t> missing;
    for (char32_t cp : utf8::Decode(text)) {
        if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
        if (!HasGlyph(cp) && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

float Font::Scale(float size) const { return unitsPerEmScale_ * size; }
float Font::Ascent(float size) const { return ascent_ * Scale(size); }
float Font::Descent(float size) const { return descent_ * Scale(size); }
// descent_ is negative, so subtracting it adds the depth below the baseline: 1900 - (-500) + 0
// gives 2400 font units.
float Font::LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }

float Font::Advance(char32_t cp, float size) const {
    if (!info_) return 0.f;
    auto it = advance_.find(cp);
    if (it == advance_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info_, GlyphIndex(cp), &adv, &lsb);
        it = advance_.emplace(cp, adv).first;
    }
    // With 2048 units per em, an advance of 1024 at size 40 gives 1024 * 40 / 2048 = 20.
    return it->second * Scale(size);
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    if (!info_ || !kerning) return 0.f;
    return stbtt_GetGlyphKernAdvance(info_, GlyphIndex(a), GlyphIndex(b)) * Scale(size);
}

const Font::Bitmap& Font::Raster(char32_t cp, int pixelSize) {
    // The pixel size fills the upper 32 bits and the code point the lower, so the same character
    // at two sizes gets two entries.
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return it->second;
    Bitmap b;
    if (info_) {
        float scale = Scale(static_cast<float>(pixelSize));
        int glyph = GlyphIndex(cp);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info_, glyph, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        b.offsetX = x0;
        // stb_truetype's box has y pointing down, so a top edge of y0 = -30 lies 30 pixels above
        // the baseline.
        b.offsetTop = -y0;
        // A blank glyph such as a space has an empty box: its slot keeps page -1, and the entry is
        // still cached.
        if (w > 0 && h > 0) {
            scratch_.assign(static_cast<size_t>(w) * h, 0);
            stbtt_MakeGlyphBitmap(info_, scratch_.data(), w, h, w, scale, scale, glyph);
            b.slot = atlas_.Allocate(w, h);
            // The stride is the full bitmap width, not slot.width, because Allocate may cut the
            // slot of an oversized glyph down to the page.
            atlas_.Write(b.slot, scratch_.data(), w);
        }
    }
    return bitmaps_.emplace(key, b).first->second;
}

}  // namespace engine
