/*
 * Builds the mesh of one image in its filled, sliced and aspect-preserving modes and compares
 * positions, texture coordinates, index counts and area with values worked out by hand. The
 * fixture makes a new image and sprite for each test. A test then changes fields on that image and
 * calls Mesh() again, so settings carry over from one check to the next until they are
 * overwritten. Positions are in the image's local space with y upward, while v runs downward.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UIFixture.h"
#include "platform/ui/Image.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class ImageGeometry : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // 400 x 100 bar centred on its pivot: local rectangle (-200, -50) .. (200, 50).
        image = CreateUIObject<Image>("Bar", root(), {0.5f, 0.5f}, {400, 100});
        auto tex = std::make_shared<Texture>();
        // The 4:1 shape matches the rectangle, and the sliced test divides its border pixels by
        // these two sizes to get texture coordinates.
        tex->Resize(64, 16);
        image->sprite = Sprite::Create(tex);
    }
    // Fills a new, empty mesh at each call, so geometry from earlier settings cannot leak into a
    // later check.
    UIMesh Mesh() const {
        UIMesh m;
        image->PopulateMesh(m);
        return m;
    }
    static Rect Bounds(const UIMesh& m) {
        // The limits start inverted so that the first vertex replaces them. With no vertices they
        // would stay inverted, so the result means something only for a mesh that has some.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& v : m.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
    Image* image = nullptr;
};

TEST_F(ImageGeometry, LinearFillsCoverTheFilledPartWithMatchingTexture) {
    image->type = Image::Type::Filled;
    // Bounds are x, y, width, height. For Right at 0.25 the part is 400 * 0.25 = 100 wide and
    // starts at 200 - 100 = 100, with u from 0.75 to 1. For Bottom at 0.4 it is 40 high from y
    // -50, and since v runs downward it shows v 0.6 to 1.
    struct Case {
        Image::FillMethod method;
        int origin;
        float fill;
        Rect bounds;           // local units
        float u0, u1, v0, v1;  // texture range (v downward)
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, 0.25f, {-200, -50, 100, 100}, 0, 0.25f, 0, 1},
        {Image::FillMethod::Horizontal, Image::Right, 0.25f, {100, -50, 100, 100}, 0.75f, 1, 0, 1},
        {Image::FillMethod::Vertical, Image::Bottom, 0.4f, {-200, -50, 400, 40}, 0, 1, 0.6f, 1},
        {Image::FillMethod::Vertical, Image::Top, 0.4f, {-200, 10, 400, 40}, 0, 1, 0, 0.4f},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.fill;
        UIMesh m = Mesh();
        ASSERT_EQ(m.vertices.size(), 4u);
        Rect b = Bounds(m);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (auto& v : m.vertices) {
            u0 = std::min(u0, v.uv.x);
            u1 = std::max(u1, v.uv.x);
            v0 = std::min(v0, v.uv.y);
            v1 = std::max(v1, v.uv.y);
        }
        EXPECT_NEAR(u0, c.u0, 1e-4f);
        EXPECT_NEAR(u1, c.u1, 1e-4f);
        EXPECT_NEAR(v0, c.v0, 1e-4f);
        EXPECT_NEAR(v1, c.v1, 1e-4f);
    }
    // Method and origin are still those of the last case, vertical from the top.
    image->fillAmount = 0;
    EXPECT_TRUE(Mesh().indices.empty()) << "an empty bar draws nothing";
    image->fillAmount = 1.5f;
    // Unclamped, 1.5 would give 400 x 150 and an area of 60000.
    EXPECT_NEAR(Mesh().Area(), 400 * 100, 0.1f) << "fill clamps to 1";
}

TEST_F(ImageGeometry, RadialFillSweepsFromItsOrigin) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    const float full = 400 * 100;
    // Multiples of an eighth end on corners or edge midpoints, where the swept area is exact.
    for (float fill : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.f}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool cw : {true, false}) {
                image->fillAmount = fill;
                image->fillOrigin = origin;
                image->fillClockwise = cw;
                // Example: 0.125 clockwise from the top sweeps the triangle (0, 0), (0, 50), (200,
                // 50), whose area is 200 * 50 / 2 = 5000, an eighth of 40000.
                EXPECT_NEAR(Mesh().Area(), full * fill, 1.f) << fill << " origin " << origin << " cw " << cw;
            }
        }
    }
    // A quarter from the top, clockwise, is the top-right quarter; counter-clockwise the top-left.
    image->fillAmount = 0.25f;
    image->fillOrigin = Image::Origin360Top;
    image->fillClockwise = true;
    Rect b = Bounds(Mesh());
    EXPECT_NEAR(b.x, 0, 1e-3f);
    EXPECT_NEAR(b.y, 0, 1e-3f);
    EXPECT_NEAR(b.xMax(), 200, 1e-3f);
    image->fillClockwise = false;
    b = Bounds(Mesh());
    EXPECT_NEAR(b.x, -200, 1e-3f);
    EXPECT_NEAR(b.xMax(), 0, 1e-3f);
    // Texture coordinates follow positions: the top-right corner maps to u 1, v 0.
    image->fillClockwise = true;
    bool corner = false;
    // The loop binds to a member of the temporary mesh, which keeps the whole mesh alive until the
    // loop ends.
    for (auto& v : Mesh().vertices)
        if (v.position == Vector2(200, 50)) corner = v.uv == Vector2(1, 0);
    EXPECT_TRUE(corner);
}

TEST_F(ImageGeometry, SlicedKeepsBordersAndStretchesTheCentre) {
    image->type = Image::Type::Sliced;
    image->sprite->border = {8, 4, 8, 4};  // pixels of a 64 x 16 sprite
    UIMesh m = Mesh();
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.Area(), 400 * 100, 0.1f);
    // The bottom-left cell keeps the border size and maps the border's pixels.
    bool found = false;
    // Each cell is a quad of four vertices in a row; v[0] is its bottom-left corner and v[2] the
    // opposite one.
    for (size_t q = 0; q < m.vertices.size(); q += 4) {
        const UIVertex* v = &m.vertices[q];
        if (v[0].position == Vector2(-200, -50)) {
            found = true;
            // One sprite pixel is one local unit here: -200 + 8 = -192 and -50 + 4 = -46.
            EXPECT_EQ(v[2].position, Vector2(-192, -46));
            EXPECT_NEAR(v[2].uv.x, 8.f / 64.f, 1e-5f);
            EXPECT_NEAR(v[2].uv.y, 1.f - 4.f / 16.f, 1e-5f);
        }
    }
    EXPECT_TRUE(found);
    image->fillCenter = false;
    EXPECT_EQ(Mesh().indices.size(), 8u * 6u);
    // A rectangle narrower than both borders shrinks them in proportion instead of overlapping.
    image->fillCenter = true;
    // The side borders want 8 + 8 = 16 units but have 8, so each shrinks to 4.
    image->rectTransform()->sizeDelta = {8, 100};
    m = Mesh();
    Rect b = Bounds(m);
    EXPECT_NEAR(b.width, 8, 1e-3f);
    EXPECT_NEAR(m.Area(), 8 * 100, 0.1f);
}

TEST_F(ImageGeometry, PreserveAspectFitsTheSpriteByThePivot) {
    image->preserveAspect = true;  // a 4:1 sprite in a 4:1 rectangle: unchanged
    EXPECT_NEAR(Bounds(Mesh()).width, 400, 1e-3f);
    image->rectTransform()->sizeDelta = {400, 400};
    // The rectangle now runs from y 0 to 400 and the image takes 0 to 100, so all 300 spare units
    // lie above it. A centred pivot would split them evenly.
    image->rectTransform()->pivot = {0.5f, 0.f};
    Rect b = Bounds(Mesh());
    EXPECT_NEAR(b.width, 400, 1e-3f);
    EXPECT_NEAR(b.height, 100, 1e-3f);
    EXPECT_NEAR(b.y, 0, 1e-3f) << "the pivot at the bottom keeps the image at the bottom";
}

}  // namespace
