/*
 * Packs glyph bitmaps into fixed-size texture pages, using rows ("shelves") that fill from left to
 * right and stack downwards. Allocate tries the existing pages in order and adds one when none has
 * room; Write then copies coverage into the returned slot. pages_ and state_ run in parallel, so
 * NewPage must extend both together.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kPadding = 1;
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(pageSize) {}

void GlyphAtlas::NewPage() {
    auto t = std::make_shared<Texture>();
    t->name = "Glyph Atlas " + std::to_string(pages_.size());
    t->filterLinear = true;
    t->repeat = false;
    t->Resize(pageSize_, pageSize_);
    pages_.push_back(std::move(t));
    state_.emplace_back();
}

bool GlyphAtlas::TryAllocate(int pageIndex, int w, int h, Slot& out) {
    PageState& ps = state_[static_cast<size_t>(pageIndex)];
    for (Shelf& s : ps.shelves) {
        // A shelf takes glyphs up to its height, and not much smaller (so tall shelves are not wasted).
        if (h <= s.height && h * 3 >= s.height * 2 && s.x + w <= pageSize_) {
            out = {pageIndex, s.x, s.y, w - 2 * kPadding, h - 2 * kPadding};
            s.x += w;
            return true;
        }
    }
    if (ps.usedHeight + h > pageSize_ || w > pageSize_) return false;
    ps.shelves.push_back({ps.usedHeight, h, w});
    out = {pageIndex, 0, ps.usedHeight, w - 2 * kPadding, h - 2 * kPadding};
    ps.usedHeight += h;
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Allocate(int width, int height) {
    // Sizes from here on include the padding: a 10 x 12 glyph takes 12 x 14, and the slot reports
    // 10 x 12 again. The cap at the page size ensures that a fresh page can hold the request.
    int w = std::min(width + 2 * kPadding, pageSize_), h = std::min(height + 2 * kPadding, pageSize_);
    Slot slot;
    for (int p = 0; p < static_cast<int>(pages_.size()); ++p)
        if (TryAllocate(p, w, h, slot)) break;
    if (slot.page < 0) {
        NewPage();
        TryAllocate(static_cast<int>(pages_.size()) - 1, w, h, slot);
    }
    // Glyph pixels start inside the padding.
    slot.x += kPadding;
    slot.y += kPadding;
    return slot;
}

void GlyphAtlas::Write(const Slot& slot, const std::uint8_t* coverage, int stride) {
    if (slot.page < 0 || slot.width <= 0 || slot.height <= 0) return;
    Texture& t = *pages_[static_cast<size_t>(slot.page)];
    for (int row = 0; row < slot.height; ++row) {
        std::uint8_t* dst = &t.pixels[(static_cast<size_t>(slot.y + row) * t.width + slot.x) * 4];
        const std::uint8_t* src = coverage + static_cast<size_t>(row) * stride;
        // Sets all four channels of a pixel to the same coverage byte.
        for (int col = 0; col < slot.width; ++col) std::memset(dst + col * 4, src[col], 4);
    }
    ++t.version;
}

}  // namespace engine
