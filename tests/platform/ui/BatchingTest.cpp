/*
 * Checks the draw list built from the canvases: how quads are merged into batches, what is left
 * out, and which colours, positions and texture coordinates the vertices get. The tests build
 * small trees under the fixture's canvas, call Draw and read the returned list. Several then
 * change the same objects and draw again, so later checks in a test rest on the state the earlier
 * ones left behind. A quad is 4 vertices and 6 indices, which is where the expected counts come
 * from.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/render/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class Batching : public UIFixture {
protected:
    // Without a position the 100 x 100 image sits on the middle of its parent, so images added
    // that way lie exactly on top of each other.
    Image* AddImage(const char* name, Transform* parent, Vector2 pos = {0, 0}) {
        return CreateUIObject<Image>(name, parent, {0.5f, 0.5f}, {100, 100}, pos);
    }
    Text* AddText(const char* name, Transform* parent, const char* s) {
        Text* t = CreateUIObject<Text>(name, parent, {0.5f, 0.5f}, {600, 200});
        t->text = s;
        return t;
    }
};

TEST_F(Batching, ConsecutiveQuadsSharingTextureAndClipShareABatch) {
    auto texA = std::make_shared<Texture>();
    texA->Resize(4, 4);
    AddImage("Plain 1", root());
    AddImage("Plain 2", root());
    AddText("Label 1", root(), "Level 12");
    AddText("Label 2", root(), "再来一次");
    Image* sprite = AddImage("Sprite", root());
    // The sprite's texture ends the text batch. Drawing order has to hold, so Plain 3 after it
    // starts a batch of its own although it matches the first two plain images.
    sprite->sprite = Sprite::Create(texA);
    AddImage("Plain 3", root());
    OverlayDrawList list = Draw();
    // plain x2 | text x2 (one atlas page) | sprite | plain
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    EXPECT_EQ(list.batches[0].indexCount, 12u);
    EXPECT_TRUE(list.batches[1].alphaTexture);
    EXPECT_NE(list.batches[1].texture, nullptr);
    // The space makes no quad, so 7 + 4 = 11 glyphs give 66 indices.
    EXPECT_EQ(list.batches[1].indexCount, (7u + 4u) * 6u) << "7 visible glyphs in \"Level 12\", 4 in the caption";
    EXPECT_EQ(list.batches[2].texture, texA);
    EXPECT_EQ(list.batches[3].texture, nullptr);
    std::uint32_t indices = 0;
    for (auto& b : list.batches) {
        EXPECT_EQ(b.firstIndex, indices) << "batches cover the index list in order";
        indices += b.indexCount;
    }
    EXPECT_EQ(indices, list.indices.size());
}

TEST_F(Batching, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
    Image* a = AddImage("A", root());
    Image* b = AddImage("B", root());
    AddImage("Child of B", b->transform());
    Image* c = AddImage("C", root());
    EXPECT_EQ(Draw().indices.size(), 4u * 6u);
    // Switching B off takes its child along; A and C remain, 2 quads with 12 indices.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Draw().indices.size(), 2u * 6u);
    a->SetEnabled(false);
    c->color.a = 0;  // fully transparent: left out
    EXPECT_TRUE(Draw().indices.empty());
    canvas->gameObject()->SetActive(false);
    // B and its child are active again, so the empty list below is due to the inactive canvas
    // alone.
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(Draw().indices.empty());
}

TEST_F(Batching, FadingGroupsMultiplyVertexAlpha) {
    RectTransform* panel = CreateUIObject("Panel", root());
    CanvasGroup* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* inner = CreateUIObject("Inner", panel->transform());
    CanvasGroup* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    Image* img = AddImage("Icon", inner->transform());
    img->color = {1, 0.5f, 0, 0.8f};
    // The expected alpha is the icon's 0.8 times the group alphas, scaled to 255: 0.8 gives 204,
    // 0.8 * 0.5 gives 102, 0.8 * 0.5 * 0.5 gives 51. When parents are ignored only the inner 0.5
    // counts, so the last case is 102 again.
    struct Case {
        float outer, inner;
        bool ignoreParents;
        std::uint8_t alpha;
    } cases[] = {{1, 1, false, 204}, {0.5f, 1, false, 102}, {0.5f, 0.5f, false, 51}, {0.5f, 0.5f, true, 102}};
    for (const Case& c : cases) {
        outer->alpha = c.outer;
        innerGroup->alpha = c.inner;
        innerGroup->ignoreParentGroups = c.ignoreParents;
        OverlayDrawList list = Draw();
        ASSERT_EQ(list.vertices.size(), 4u);
        for (auto& v : list.vertices) {
            EXPECT_EQ(v.a, c.alpha);
            EXPECT_EQ(v.r, 255);
            // 0.5 * 255 = 127.5 rounds up to 128. Groups change alpha and leave the colour
            // channels alone.
            EXPECT_EQ(v.g, 128);
        }
    }
    // The inner group still holds 0.5 but follows its parents again, so the product is 0 and the
    // quad is dropped instead of being emitted transparent.
    outer->alpha = 0;
    innerGroup->ignoreParentGroups = false;
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(Batching, VerticesArePixelsAndClipsSplitBatches) {
    SetScreen(540, 960);  // canvas scale 0.5
    Image* img = AddImage("Img", root(), {100, 0});
    OverlayDrawList list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices[0].x, 270 + 25);  // centre 540 + 100 units, minus half of 100, at 0.5
    EXPECT_FLOAT_EQ(list.vertices[0].y, 480 - 25);

    RectTransform* viewport = CreateUIObject("Viewport", root(), {0.5f, 0.5f}, {200, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    AddImage("Inside", viewport->transform());
    AddImage("Inside 2", viewport->transform());
    list = Draw();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_FALSE(list.batches[0].clip);
    EXPECT_TRUE(list.batches[1].clip);
    // 200 units at scale 0.5 are 100 pixels; centred on x = 270, the clip starts at 220.
    EXPECT_FLOAT_EQ(list.batches[1].clipX, 220);
    EXPECT_FLOAT_EQ(list.batches[1].clipW, 100);
    EXPECT_EQ(list.batches[1].indexCount, 12u);
    (void)img;

    // A mask clips too; without showing its graphic it still clips what is below it.
    viewport->gameObject()->SetActive(false);
    // The viewport and its images are off by now, so the list holds Img, this image and the child
    // below it.
    Image* maskImage = CreateUIObject<Image>("Masked", root(), {0.5f, 0.5f}, {100, 100});
    Mask* mask = maskImage->gameObject()->AddComponent<Mask>();
    AddImage("Under Mask", maskImage->transform());
    list = Draw();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].indexCount, 12u) << "the unclipped image and the mask's own graphic";
    EXPECT_TRUE(list.batches[1].clip);
    mask->showMaskGraphic = false;
    list = Draw();
    ASSERT_EQ(list.batches.size(), 2u);
    // Only Img's 6 indices are left in the unclipped batch.
    EXPECT_EQ(list.batches[0].indexCount, 6u);
    EXPECT_TRUE(list.batches[1].clip);
    EXPECT_FLOAT_EQ(list.batches[1].clipW, 50);
}

TEST_F(Batching, CanvasesDrawInSortingOrderAndRawImagesCarryTextureAndBrightness) {
    // The popup is filled before the root canvas gets its image, so creation order alone would put
    // the model first.
    Canvas* top = CreateCanvas("Popup", 10);
    auto target = std::make_shared<RenderTexture>(64, 64);
    RawImage* raw = CreateUIObject<RawImage>("Model", top->transform(), {0.5f, 0.5f}, {300, 300});
    raw->texture = target;
    raw->material = std::make_shared<Material>();
    raw->material->SetFloat("_Brightness", 1.6f);
    raw->uvRect = {0.25f, 0, 0.5f, 1};
    AddImage("Under", root());  // the canvas of order 0 is drawn first
    OverlayDrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    EXPECT_EQ(list.batches[1].texture, target);
    EXPECT_FLOAT_EQ(list.batches[1].brightness, 1.6f);
    // Vertices 0 to 3 belong to Under, so the raw image starts at 4. Its left edge samples u =
    // 0.25, and vertex 6 on the right edge 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(list.vertices[4].u, 0.25f);
    EXPECT_FLOAT_EQ(list.vertices[6].u, 0.75f);
    top->sortingOrder = -1;
    list = Draw();
    EXPECT_EQ(list.batches[0].texture, target);
}

TEST_F(Batching, TextGlyphsComeFromTheAtlasAtScreenSize) {
    Text* t = AddText("Damage", root(), "1.5K");
    t->fontSize = 60;
    OverlayDrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    const OverlayBatch& b = list.batches[0];
    ASSERT_TRUE(b.alphaTexture);
    EXPECT_EQ(b.indexCount, 4u * 6u);
    // Every glyph quad samples a non-empty part of the atlas.
    const Texture& atlas = *b.texture;
    // Corners 1 and 3 of a quad are its top left and bottom right, and v grows downwards in the
    // atlas. Multiplied by the atlas size they give a pixel box, in which at least one pixel must
    // have an alpha above 128.
    for (size_t q = 0; q < list.vertices.size(); q += 4) {
        auto& tl = list.vertices[q + 1];
        auto& br = list.vertices[q + 3];
        int x0 = static_cast<int>(tl.u * atlas.width), x1 = static_cast<int>(br.u * atlas.width);
        int y0 = static_cast<int>(tl.v * atlas.height), y1 = static_cast<int>(br.v * atlas.height);
        int covered = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                covered += atlas.pixels[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 128;
        EXPECT_GT(covered, 0) << "glyph " << q / 4;
    }
}

}  // namespace
