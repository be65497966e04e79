// What the scene passes paint: meshes, sky, the morph, water, particles and blob shadows.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderStats.h"

namespace {
using namespace engine;
using render_testing::Image;
using render_testing::RenderFixture;
using render_testing::Rgba;

// As bytes about (26, 204, 51): strongly green, so red boxes and grey ground stand well apart from
// it.
const Color kBackground{0.1f, 0.8f, 0.2f, 1.f};

class SceneDrawing : public RenderFixture {};

TEST_F(SceneDrawing, SameFrameRenderedTwiceIsPixelIdentical) {
    RenderSettings::skybox = std::make_shared<Material>();
    RenderSettings::skybox->SetColor("_SkyTint", Color(0.3f, 0.6f, 1.f));
    RenderSettings::skybox->SetColor("_GroundColor", Color(0.9f, 0.9f, 1.f));
    MakeCamera({0, 2, -6}, {0, 0.5f, 0});
    auto dissolve = ColorMaterial({0.9f, 0.3f, 0.6f}, "Dissolve");
    dissolve->SetFloat("Push", 0.5f);
    // MakeMesh returns the renderer, so the shadow flag can be set in place.
    MakeMesh(Mesh::Sphere(), dissolve, {0, 1, 0})->castShadows = true;
    MakeMesh(Mesh::Plane({20, 20}, 8), ColorMaterial({0.2f, 0.5f, 0.9f}, "Water"), {0, 0, 0});
    GameObject* fx = GameObject::Create("Sparks");
    fx->transform()->SetPosition({0, 1.5f, 0});
    fx->AddComponent<ParticleSystem>()->burstCount = 40;
    // Advances the game so that the burst has particles to show. No step comes between the two
    // renders below, so the water, the particles and the shaders see the same moment twice.
    Step(3);
    Image a = Render();
    Image b = Render();
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    EXPECT_EQ(a.pixels, b.pixels);
    // Two blank frames would be identical too, so more than 3600 of the 14400 pixels must differ
    // from the top left one.
    EXPECT_GT(a.CountDifferent(a.At(0, 0), 10), a.width * a.height / 4) << "the frame should show a scene";
}

TEST_F(SceneDrawing, RedBoxInFrontOfTheCameraPaintsTheMiddleRed) {
    FlatSky(kBackground);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeMesh(Mesh::Box(), ColorMaterial({1, 0, 0}), {0, 0, 0});
    Image img = Render();
    Rgba mid = img.At(img.width / 2, img.height / 2);
    // The box is lit, so its exact red depends on the lighting; the test asks only for a bright
    // red with the other channels under half of it.
    EXPECT_GT(mid.r, 150);
    EXPECT_LT(mid.g, mid.r / 2);
    EXPECT_LT(mid.b, mid.r / 2);
    EXPECT_TRUE(img.At(2, 2).Near(Rgba::Of(kBackground))) << "corners keep the sky";
}

// A renderer that should not draw leaves the middle in the sky colour.
TEST_F(SceneDrawing, HiddenRenderersDrawNothing) {
    struct Case {
        const char* name;
        void (*hide)(MeshRenderer*, Camera*);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers in Case.
    const Case cases[] = {
        {"renderer disabled", [](MeshRenderer* r, Camera*) { r->SetEnabled(false); }},
        {"object inactive", [](MeshRenderer* r, Camera*) { r->gameObject()->SetActive(false); }},
        {"layer outside the culling mask",
         [](MeshRenderer* r, Camera* c) {
             r->gameObject()->layer = 8;
             c->cullingMask = ~(1u << 8);
         }},
        {"behind the camera",
         [](MeshRenderer* r, Camera*) {
             // The camera stands at z = -5 and looks towards +z, so this is five units behind it.
             r->transform()->SetPosition({0, 0, -10});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an emptied world with a new scene, so a disabled renderer or a
        // changed mask cannot carry over into the next one.
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        FlatSky(kBackground);
        Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
        MeshRenderer* r = MakeMesh(Mesh::Box(), ColorMaterial({1, 0, 0}), {0, 0, 0});
        // The box must be seen before it is hidden, or the empty frame below would prove nothing.
        ASSERT_FALSE(Render().At(45, 80).Near(Rgba::Of(kBackground)));
        c.hide(r, cam);
        Image img = Render();
        EXPECT_EQ(img.CountDifferent(Rgba::Of(kBackground)), 0);
    }
}

TEST_F(SceneDrawing, FlatSkyPaintsTheWholeBackgroundInItsColour) {
    const Color sky{0.35f, 0.2f, 0.75f, 1.f};
    FlatSky(sky);
    MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Render().CountDifferent(Rgba::Of(sky), 1), 0);
}

TEST_F(SceneDrawing, GradientSkyRunsFromTintAboveToGroundColourAtTheHorizon) {
    const Color top{0.1f, 0.3f, 0.9f}, horizon{0.95f, 0.85f, 0.7f};
    RenderSettings::skybox = std::make_shared<Material>();
    RenderSettings::skybox->SetColor("_SkyTint", top);
    RenderSettings::skybox->SetColor("_GroundColor", horizon);
    // The direction is about 68 degrees above the horizon. With 30 degrees more to the frame's
    // edge, row 2 looks almost straight up.
    Camera* cam = MakeCamera({0, 0, 0}, {0, 1, 0.4f});  // looking up: the top of the frame is high sky
    cam->fieldOfView = 60;
    Image up = Render();
    // Level again, so the middle row, 80 of 160, looks along the horizon.
    cam->transform()->SetRotation(math::LookRotation({0, 0, 1}));
    Image level = Render();
    Rgba high = up.At(45, 2), atHorizon = level.At(45, 80);
    // Sum of the three channel differences, from 0 to 765. The high sky only has to be nearer the
    // tint than the ground colour, while the horizon must be within 40 in total.
    auto dist = [](Rgba a, const Color& c) {
        Rgba b = Rgba::Of(c);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    EXPECT_LT(dist(high, top), dist(high, horizon));
    EXPECT_LT(dist(atHorizon, horizon), 40);
}

TEST_F(SceneDrawing, DissolvingFormShowsFewerPixelsAsPushGrows) {
    FlatSky(kBackground);
    MakeCamera({0, 2, -3}, {0, 1, 0});
    auto m = ColorMaterial({0.2f, 0.3f, 0.9f}, "Dissolve");
    m->SetVector("NoiseTiling", {3, 3, 0, 0});
    MakeMesh(Mesh::Sphere(1.f), m, {0, 1, 0})->castShadows = true;
    // Ground in the sky's colour: only the form and its shadow differ from the background.
    MakeMesh(Mesh::Plane({40, 40}), ColorMaterial(kBackground, "Unlit"), {0, 0, 0});
    // Changes the material that the renderer already holds, so the same scene is drawn again with
    // another Push and only the form and its shadow can alter the count.
    auto covered = [&](float push) {
        m->SetFloat("Push", push);
        return Render().CountDifferent(Rgba::Of(kBackground));
    };
    int whole = covered(0.f), half = covered(0.5f), gone = covered(1.f);
    EXPECT_GT(whole, 1500);
    // With 2000 pixels covered at first, the half-dissolved form must cover between 201 and 1599:
    // clearly less, but not gone.
    EXPECT_LT(half, whole * 0.8);
    EXPECT_GT(half, whole * 0.1);
    EXPECT_EQ(gone, 0) << "nothing is left, not even the shadow";
}

TEST_F(SceneDrawing, WaterSurfaceMovesOverTime) {
    MakeCamera({0, 3, -6}, {0, 0, 2});
    MakeMesh(Mesh::Plane({40, 40}, 16), ColorMaterial({0.3f, 0.7f, 0.95f}, "Water"), {0, 0, 0});
    Step(1);
    Image before = Render();
    Step(30);
    Image after = Render();
    // Rgba{} is black and alpha is not compared, so this rules out an all-black first frame.
    EXPECT_GT(before.CountDifferent(Rgba{}, 0), 0);
    int changed = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) changed += before.At(x, y).Near(after.At(x, y), 3) ? 0 : 1;
    // More than 720 of the 14400 pixels must have changed by over 3 in some channel, which is more
    // than rounding noise.
    EXPECT_GT(changed, before.width * before.height / 20);
}

TEST_F(SceneDrawing, ParticlesPaintCameraFacingQuads) {
    FlatSky(Color::Black());
    MakeCamera({0, 0, -6}, {0, 0, 0});
    GameObject* fx = GameObject::Create("Burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startSpeed = 0.5f;
    ps->burstCount = 30;
    ps->startColor = {1, 0.8f, 0.2f, 1};
    ps->material = std::make_shared<Material>();
    ps->material->SetFloat("_Additive", 1.f);
    // The burst is emitted while the game runs, not by rendering, so one step must come before the
    // count and the frame.
    Step(1);
    ASSERT_GT(ps->particleCount(), 0u);
    Image img = Render();
    EXPECT_GT(img.CountDifferent(Rgba{0, 0, 0, 255}), 50);
    // Read before the next Render, which replaces the statistics.
    EXPECT_EQ(RenderStats::last().particles, static_cast<int>(ps->particleCount()));
    ps->Clear();
    EXPECT_EQ(Render().CountDifferent(Rgba{0, 0, 0, 255}), 0);
}

TEST_F(SceneDrawing, ShadowCastersDarkenTheGroundBelowThem) {
    FlatSky(kBackground);
    // The small z offset keeps the view from being exactly parallel to the up axis, where a look
    // rotation has no unique roll.
    MakeCamera({0, 6, -0.01f}, {0, 0, 0});  // straight down
    MakeMesh(Mesh::Plane({30, 30}), ColorMaterial({0.9f, 0.9f, 0.9f}, "Unlit"), {0, 0, 0});
    // An invisible caster (fully transparent) so the camera above sees the whole blob.
    auto glass = ColorMaterial({1, 1, 1, 0});
    glass->transparent = true;
    MeshRenderer* ball = MakeMesh(Mesh::Sphere(0.5f), glass, {0, 0.5f, 0});
    Image without = Render();
    // The only change between the two frames, so any difference at the centre comes from the
    // shadow.
    ball->castShadows = true;
    Image with = Render();
    Rgba below = with.At(with.width / 2, with.height / 2), lit = without.At(with.width / 2, with.height / 2);
    // The unlit ground is about 230 in red, so the shaded spot must land between 61 and about 180.
    EXPECT_LT(below.r, lit.r - 50);
    EXPECT_GT(below.r, 60) << "a shade, not black";
    EXPECT_GT(below.b, below.r) << "tinted by the shadow colour";
    EXPECT_TRUE(with.At(1, 1).Near(without.At(1, 1))) << "far ground is untouched";
    EXPECT_EQ(RenderStats::last().shadows, 1);
}

TEST_F(SceneDrawing, BlobShadowLeavesItsOwnCasterUntouched) {
    FlatSky(kBackground);
    MakeCamera({0, 1, -4}, {0, 0.3f, 0});  // low: the lifted shadow plane crosses the box's foot
    MakeMesh(Mesh::Plane({30, 30}), ColorMaterial({0.9f, 0.9f, 0.9f}, "Unlit"), {0, 0, 0});
    MeshRenderer* box = MakeMesh(Mesh::Box(), ColorMaterial({1, 0, 0}, "Unlit"), {0, 0.5f, 0});
    Image without = Render();
    box->castShadows = true;
    Image with = Render();
    ASSERT_EQ(RenderStats::last().shadows, 1);
    // Walks down the middle column and checks only the rows where the first frame shows the pure
    // red box. Those must match exactly, with tolerance 0; ground rows may darken and are passed
    // over.
    for (int y = 60; y < 100; ++y) {
        Rgba before = without.At(45, y);
        if (before.r == 255 && before.g == 0) {
            EXPECT_TRUE(with.At(45, y).Near(before, 0)) << "row " << y;
        }
    }
}

}  // namespace
