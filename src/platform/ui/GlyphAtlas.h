#pragma once
// Pages of rasterised glyphs packed in shelves. Each page is a Texture whose four channels
// all hold the glyph coverage (the overlay draws it as an alpha texture: colour from the
// vertices, coverage from the texture). When a page is full a new page starts; pages never
// change size, so texture coordinates handed out earlier in a frame stay right. Every write
// bumps the page's `version` so the renderer re-uploads it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Material.h"

namespace engine {

class GlyphAtlas {
public:
    struct Slot {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the top row
    };
    // 2048 holds every glyph the game's captions use at their sizes on one page: a caption whose
    // glyphs straddle pages breaks into a draw per page switch for each outline pass.
    explicit GlyphAtlas(int pageSize = 2048);

    // Room for a width x height bitmap (1 pixel of padding kept around it).
    Slot Allocate(int width, int height);
    // Copies one-channel coverage rows into a slot.
    void Write(const Slot& slot, const std::uint8_t* coverage, int stride);

    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
    std::shared_ptr<Texture> page(int index) const { return pages_.at(static_cast<size_t>(index)); }

private:
    struct Shelf {
        int y, height, x;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int usedHeight = 0;
    };
    bool TryAllocate(int pageIndex, int w, int h, Slot& out);
    void NewPage();

    int pageSize_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<PageState> state_;
};

}  // namespace engine
