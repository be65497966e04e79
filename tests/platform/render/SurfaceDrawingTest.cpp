// Surfaces: textures (orientation, tiling), vertex colours, fog; and the desktop GL fallback.
#include <gtest/gtest.h>

#include "GlDriverLeaks.h"
#include "RenderTestSupport.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderPipeline.h"

namespace {
using namespace engine;
using render_testing::Image;
using render_testing::RenderFixture;
using render_testing::Rgba;

class SurfaceDrawing : public RenderFixture {
protected:
    // A 2 x 2 image: red, blue on the top row; green, yellow on the bottom row.
    static std::shared_ptr<Texture> Checker() {
        auto t = std::make_shared<Texture>();
        t->Resize(2, 2);
        t->SetPixel(0, 0, {1, 0, 0});
        t->SetPixel(1, 0, {0, 0, 1});
        t->SetPixel(0, 1, {0, 1, 0});
        t->SetPixel(1, 1, {1, 1, 0});
        // Without filtering the four texels keep hard edges, so a sample inside one gives its pure
        // colour.
        t->filterLinear = false;
        return t;
    }
};

TEST_F(SurfaceDrawing, TexturesShowUprightAndTileBy_MainTex_ST) {
    FlatSky(Color::Black());
    MakeCamera({0, 0, -1}, {0, 0, 0});
    auto m = ColorMaterial(Color::White(), "Unlit");
    m->mainTexture = Checker();
    MeshRenderer* quad = MakeMesh(Mesh::Quad(), m, {0, 0, 0});
    quad->transform()->SetLocalScale({3, 3, 1});  // fills the view
    Image img = Render();
    // The quad is centred in the 90 x 160 frame, so its texels meet at (45, 80) and each sample
    // lies well inside one quarter.
    EXPECT_TRUE(img.At(20, 40).Near({255, 0, 0, 255})) << "top left";
    EXPECT_TRUE(img.At(70, 40).Near({0, 0, 255, 255})) << "top right";
    EXPECT_TRUE(img.At(20, 120).Near({0, 255, 0, 255})) << "bottom left";
    // Doubling u moves the seam between the copies to the centre column, where u = 0.5 becomes 1.
    // So x = 30 falls at the end of the first copy, in blue, and x = 55 at the start of the
    // second, in red.
    m->SetVector("_MainTex_ST", {2, 1, 0, 0});  // twice across
    img = Render();
    EXPECT_TRUE(img.At(30, 40).Near({0, 0, 255, 255})) << "the first copy's right half";
    EXPECT_TRUE(img.At(55, 40).Near({255, 0, 0, 255})) << "the second copy's left half";
}

TEST_F(SurfaceDrawing, VertexColoursMultiplyTheMaterialColour) {
    FlatSky(Color::Black());
    MakeCamera({0, 0, -3}, {0, 0, 0});
    auto mesh = Mesh::Box();
    // One colour for each vertex. Times the material's (1, 0.5, 0) this gives (0.5, 0.5, 0), or
    // 128, 128, 0 in bytes.
    mesh->colors.assign(mesh->vertices.size(), Color(0.5f, 1, 1));
    MakeMesh(mesh, ColorMaterial({1, 0.5f, 0}, "Unlit"), {0, 0, 0});
    EXPECT_TRUE(Render().At(45, 80).Near({128, 128, 0, 255}));
}

TEST_F(SurfaceDrawing, FogBlendsDistantSurfacesIntoTheFogColour) {
    FlatSky(Color::Black());
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.2f, 0.4f, 0.9f};
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 30;
    struct Case {
        float distance;
        Rgba expected;
    };
    // Fog grows linearly from 10 to 30. At 5 there is none and the wall stays white; at 20 it is
    // (20 - 10) / (30 - 10) = 0.5, halfway from 255 to the fog's 51, 102, 230, so about 153, 179,
    // 242; at 60 only the fog colour is left.
    for (Case c : {Case{5, {255, 255, 255, 255}}, Case{20, {153, 179, 242, 255}}, Case{60, {51, 102, 230, 255}}}) {
        SCOPED_TRACE(c.distance);
        // Leaves one camera and one wall per case. The fog is set once, before the loop, so the
        // cases rely on this reset not touching the render settings.
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
        // Keeps the farthest wall, at 60, well inside the view range.
        cam->farClipPlane = 200;
        // A wall facing the camera whose middle lies at exactly this distance.
        MakeMesh(Mesh::Quad(), ColorMaterial(Color::White(), "Unlit"), {0, 0, c.distance})
            ->transform()
            ->SetLocalScale(Vector3(c.distance * 2));
        EXPECT_TRUE(Render().At(45, 80).Near(c.expected, 3)) << Render().At(45, 80).r;
    }
}

// Not a fixture test: it needs a host of its own with desktopGL set, so it also resets the engine
// and makes the scene itself.
TEST(DesktopGLFallback, DrawsTheSameSceneWithTheDesktopShaders) {
    DesktopHost host;
    DesktopHost::Options o;
    o.width = RenderFixture::kWidth;
    o.height = RenderFixture::kHeight;
    o.offscreen = true;
    o.vsync = false;
    o.desktopGL = true;
    if (!host.Open(o)) GTEST_SKIP() << "no desktop OpenGL 3.3 core context here";
    render_testing::KeepGlDriverLoaded();
    EXPECT_TRUE(host.desktopGL());
    Engine::Get().ResetAll();
    World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
    GameObject* g = GameObject::Create("Camera");
    // The camera gets no rotation and so looks along +z, at the box in the origin.
    g->transform()->SetPosition({0, 0, -5});
    g->AddComponent<Camera>();
    auto* r = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box();
    r->SetMaterial(std::make_shared<Material>());
    r->material()->SetColorMain({1, 0, 0});
    r->material()->shader = "Dissolve";
    r->material()->SetFloat("Push", 0.2f);
    RenderPipeline::RenderFrame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(RenderPipeline::ReadScreenPixels(px, w, h));
    // Byte offset of the middle pixel's red; the next byte is its green. For 90 x 160 that is
    // 28980.
    size_t mid = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_GT(px[mid], 150);
    EXPECT_LT(px[mid + 1], 100);
    // Empties the world while the local host is still open; the host is destroyed only when the
    // test returns.
    Engine::Get().ResetAll();
}

}  // namespace
