/*
 * Fills a small glyph atlas until it needs a second page, checks that the slots keep clear of each
 * other and of the page edges, then writes one slot and reads its pixel back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/GlyphAtlas.h"

using namespace engine;

TEST(GlyphAtlas, PacksWithoutOverlapAndAddsPagesWhenFull) {
    GlyphAtlas atlas(64);
    std::vector<GlyphAtlas::Slot> slots;
    for (int i = 0; i < 40; ++i) slots.push_back(atlas.Allocate(10 + i % 3, 12));
    ASSERT_GE(atlas.pages().size(), 2u) << "40 glyphs of about 12 x 14 padded pixels need more than one 64 x 64 page";
    for (size_t a = 0; a < slots.size(); ++a) {
        const auto& s = slots[a];
        ASSERT_GE(s.page, 0);
        EXPECT_GE(s.x, 1);
        EXPECT_GE(s.y, 1);
        EXPECT_LE(s.x + s.width, 64);
        EXPECT_LE(s.y + s.height, 64);
        for (size_t b = a + 1; b < slots.size(); ++b) {
            const auto& t = slots[b];
            // Slots on different pages cannot touch, so only pairs on one page are compared. They
            // need a free pixel between them along x or y.
            if (s.page != t.page) continue;
            bool apart = s.x + s.width + 1 <= t.x || t.x + t.width + 1 <= s.x || s.y + s.height + 1 <= t.y ||
                         t.y + t.height + 1 <= s.y;
            EXPECT_TRUE(apart) << a << " and " << b << " touch";
        }
    }
    // Pages never change size (texture coordinates handed out stay right); writes bump the version.
    for (auto& p : atlas.pages()) {
        EXPECT_EQ(p->width, 64);
        EXPECT_EQ(p->height, 64);
    }
    auto page = atlas.page(slots[0].page);
    std::uint64_t before = page->version;
    // The rows are packed without gaps, so the stride passed to Write equals the slot width.
    std::vector<std::uint8_t> coverage(static_cast<size_t>(slots[0].width) * slots[0].height, 200);
    atlas.Write(slots[0], coverage.data(), slots[0].width);
    EXPECT_GT(page->version, before);
    // Four bytes per pixel and 64 pixels per row.
    const std::uint8_t* px = &page->pixels[(static_cast<size_t>(slots[0].y) * 64 + slots[0].x) * 4];
    EXPECT_EQ(px[0], 200);
    EXPECT_EQ(px[3], 200) << "coverage in every channel, alpha included";
}
