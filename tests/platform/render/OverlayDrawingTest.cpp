// The overlay over the frame: exact pixel rectangles, clipping, glyph coverage, raw images of
// render targets; and cameras drawing only their layers into their targets.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Layers.h"
#include "platform/render/Mesh.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderStats.h"

namespace {
using namespace engine;
using render_testing::Image;
using render_testing::RenderFixture;
using render_testing::Rgba;

// Appends one quad as four vertices and two triangles. The batch comes in by value because its
// index range is overwritten here, while its texture, clip and brightness pass through. Indices
// are offset by the vertices already present: a second quad in the same list gets base 4, the
// indices 4, 5, 6, 4, 6, 7, and firstIndex 6.
void AddQuad(OverlayDrawList& list, float x0, float y0, float x1, float y1, Rgba c, OverlayBatch batch = {}) {
    auto base = static_cast<std::uint32_t>(list.vertices.size());
    auto b = [](int v) { return static_cast<std::uint8_t>(v); };
    // v = 0 is the texture's top row, so the top edge (y1) takes v = 0.
    list.vertices.push_back({x0, y0, 0, 1, b(c.r), b(c.g), b(c.b), b(c.a)});
    list.vertices.push_back({x1, y0, 1, 1, b(c.r), b(c.g), b(c.b), b(c.a)});
    list.vertices.push_back({x1, y1, 1, 0, b(c.r), b(c.g), b(c.b), b(c.a)});
    list.vertices.push_back({x0, y1, 0, 0, b(c.r), b(c.g), b(c.b), b(c.a)});
    batch.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    batch.indexCount = 6;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    list.batches.push_back(batch);
}

class OverlayDrawing : public RenderFixture {
protected:
    // Builders are registered outside the fixture, so each token taken by a test is given back
    // here, or its quads would be painted over later tests' frames. After a skipped test the list
    // is empty and the loop does nothing.
    void TearDown() override {
        for (int t : tokens_) Overlay::RemoveBuilder(t);
        RenderFixture::TearDown();
    }
    // Shares its name with the engine's Overlay class. A name before :: is looked up among types
    // and namespaces only, so Overlay::AddBuilder still reaches the class from inside the fixture.
    void Overlay(Overlay::Builder b) { tokens_.push_back(Overlay::AddBuilder(0, std::move(b))); }
    // Pixel (x, y) with y from the bottom, as the overlay counts.
    static Rgba AtBottomUp(const Image& img, int x, int y) { return img.At(x, img.height - 1 - y); }
    std::vector<int> tokens_;
};

TEST_F(OverlayDrawing, QuadCoversExactlyItsPixelRectangle) {
    FlatSky(Color::Black());
    MakeCamera({0, 0, 0}, {0, 0, 1});
    Overlay([](OverlayDrawList& l) { AddQuad(l, 10, 20, 30, 50, {255, 255, 255, 255}); });
    Image img = Render();
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The bounds are half open: columns 10 to 29 and rows 20 to 49, 20 x 30 = 600 white
            // pixels. A rectangle shifted or grown by one pixel fails at that pixel.
            bool inside = x >= 10 && x < 30 && y >= 20 && y < 50;
            ASSERT_EQ(AtBottomUp(img, x, y).r, inside ? 255 : 0) << "at " << x << "," << y;
        }
}

TEST_F(OverlayDrawing, ClippedBatchPaintsOnlyInsideItsClipRectangle) {
    FlatSky(Color::Black());
    MakeCamera({0, 0, 0}, {0, 0, 1});
    OverlayBatch clipped;
    clipped.clip = true;
    clipped.clipX = 20, clipped.clipY = 30, clipped.clipW = 10, clipped.clipH = 5;
    // The quad covers the whole 90 x 160 frame, so only the clip rectangle limits it: 10 x 5 = 50
    // pixels, columns 20 to 29 and rows 30 to 34. Column 30 is the first one outside.
    Overlay([clipped](OverlayDrawList& l) { AddQuad(l, 0, 0, 90, 160, {0, 0, 255, 255}, clipped); });
    Image img = Render();
    EXPECT_EQ(img.CountDifferent({0, 0, 0, 255}), 50);
    EXPECT_EQ(AtBottomUp(img, 20, 30).b, 255);
    EXPECT_EQ(AtBottomUp(img, 29, 34).b, 255);
    EXPECT_EQ(AtBottomUp(img, 30, 34).b, 0);
}

TEST_F(OverlayDrawing, AlphaTextureTakesColourFromVerticesAndCoverageFromAlpha) {
    FlatSky(Color::Black());
    MakeCamera({0, 0, 0}, {0, 0, 1});
    auto atlas = std::make_shared<Texture>();
    atlas->Resize(2, 1);
    atlas->SetPixel(0, 0, {1, 1, 1, 1});  // left texel covered
    atlas->SetPixel(1, 0, {1, 1, 1, 0});
    // Without filtering between texels the edge stays sharp: each texel covers 20 of the quad's 40
    // columns, so x = 10 falls in the covered one and x = 30 in the empty one.
    atlas->filterLinear = false;
    OverlayBatch glyph;
    glyph.texture = atlas;
    glyph.alphaTexture = true;
    Overlay([glyph](OverlayDrawList& l) { AddQuad(l, 0, 0, 40, 40, {255, 0, 0, 255}, glyph); });
    Image img = Render();
    EXPECT_TRUE(AtBottomUp(img, 10, 20).Near({255, 0, 0, 255}, 1));
    EXPECT_TRUE(AtBottomUp(img, 30, 20).Near({0, 0, 0, 255}, 1));
}

TEST_F(OverlayDrawing, LayerCameraFillsItsTargetWhichARawImageShows) {
    LayerMask::SetLayerName(8, "AssetProgression");
    const int layer = LayerMask::NameToLayer("AssetProgression");
    FlatSky(Color::Black());
    Camera* screen = MakeCamera({0, 0, -5}, {0, 0, 0});
    // All layers but the portrait's. The first box stands right in front of this camera, so only
    // the mask can keep it out of the frame.
    screen->cullingMask = ~(1u << layer);
    Camera* portrait = MakeCamera({100, 0, -5}, {100, 0, 0});
    portrait->cullingMask = 1u << layer;
    portrait->clearToSky = false;
    portrait->backgroundColor = Color::Clear();
    auto target = std::make_shared<RenderTexture>(32, 32);
    // The camera draws into the same object that the overlay batch samples, so the raw image
    // depends on the target being filled before the overlay is drawn.
    portrait->targetTexture = target;
    // The same red box in front of both cameras, on the portrait layer only.
    MakeMesh(Mesh::Box({2, 2, 2}), ColorMaterial({1, 0, 0}, "Unlit"), {0, 0, 0}, layer);
    MakeMesh(Mesh::Box({2, 2, 2}), ColorMaterial({1, 0, 0}, "Unlit"), {100, 0, 0}, layer);
    OverlayBatch image;
    image.texture = target;
    image.brightness = 0.5f;
    // A 40 x 40 square in the frame's top left corner: (20, 140) shows the target's middle, and
    // (2, 158) one of its corners.
    Overlay([image](OverlayDrawList& l) { AddQuad(l, 0, 120, 40, 160, {255, 255, 255, 255}, image); });
    Image img = Render();
    std::vector<std::uint8_t> rt;
    ASSERT_TRUE(RenderPipeline::ReadTargetPixels(*target, rt));
    // Four bytes a pixel, 32 pixels a row: row 16, column 16 starts at byte 2112 with its red.
    // Byte 3 is the first pixel's alpha.
    EXPECT_EQ(rt[(16 * 32 + 16) * 4], 255) << "the box fills the target's middle";
    EXPECT_EQ(rt[3], 0) << "the target's corner stays transparent";
    EXPECT_EQ(img.At(45, 80).r, 0) << "the screen camera skips the portrait layer";
    Rgba shown = AtBottomUp(img, 20, 140);
    EXPECT_NEAR(shown.r, 128, 2) << "the raw image shows the target at half brightness";
    EXPECT_EQ(AtBottomUp(img, 2, 158).r, 0) << "transparent target corners let the screen through";
    EXPECT_EQ(RenderStats::last().camerasDrawn, 2);
}

}  // namespace
