// A lost GL context: the renderer drops every GPU object (shaders, buffers, textures, render
// targets), the owners of other GPU objects release theirs, and a new context draws the same
// frame from the copies kept in memory.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Layers.h"
#include "platform/render/Mesh.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/console/ImGuiConsole.h"

namespace {
using namespace engine;
using render_testing::Image;
using render_testing::RenderFixture;

void AddBatchQuad(OverlayDrawList& list, float x0, float y0, float x1, float y1, OverlayBatch batch) {
    auto base = static_cast<std::uint32_t>(list.vertices.size());
    list.vertices.push_back({x0, y0, 0, 1, 255, 255, 255, 255});
    list.vertices.push_back({x1, y0, 1, 1, 255, 255, 255, 255});
    list.vertices.push_back({x1, y1, 1, 0, 255, 255, 255, 255});
    list.vertices.push_back({x0, y1, 0, 0, 255, 255, 255, 255});
    batch.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    batch.indexCount = 6;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    list.batches.push_back(batch);
}

class ContextLoss : public RenderFixture {
protected:
    void TearDown() override {
        for (int t : tokens_) Overlay::RemoveBuilder(t);
        RenderPipeline::RemoveContextLossHandler(this);
        RenderFixture::TearDown();
    }
    std::vector<int> tokens_;
};

TEST_F(ContextLoss, TheFrameAfterTheRebuildIsTheFrameBefore) {
    LayerMask::SetLayerName(8, "AssetProgression");
    const int layer = LayerMask::NameToLayer("AssetProgression");
    FlatSky({0.2f, 0.3f, 0.5f});
    Camera* screen = MakeCamera({0, 1, -6}, {0, 0, 0});
    screen->cullingMask = ~(1u << layer);
    // A textured box (mesh buffers, a mipmapped texture, the lit shader), an unlit one, and a
    // camera drawing a third into a render target (a framebuffer) that the overlay shows.
    auto checker = std::make_shared<Texture>();
    checker->Resize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x + y) % 2 ? Color{1, 0.8f, 0.1f, 1} : Color{0.1f, 0.2f, 0.9f, 1});
    auto lit = ColorMaterial({1, 1, 1});
    lit->mainTexture = checker;
    MakeMesh(Mesh::Box({2, 2, 2}), lit, {-1.2f, 0, 0});
    MakeMesh(Mesh::Box({1, 1, 1}), ColorMaterial({0.1f, 0.9f, 0.2f}, "Unlit"), {1.5f, 0, 0});
    Camera* portrait = MakeCamera({100, 0, -5}, {100, 0, 0});
    portrait->cullingMask = 1u << layer;
    portrait->backgroundColor = {0.9f, 0.1f, 0.1f, 1};
    portrait->clearToSky = false;
    auto target = std::make_shared<RenderTexture>(32, 32);
    portrait->targetTexture = target;
    MakeMesh(Mesh::Box({2, 2, 2}), ColorMaterial({1, 1, 1}, "Unlit"), {100, 0, 0}, layer);
    // An alpha texture the way the font atlas is drawn, and the render target as a raw image.
    auto glyphs = std::make_shared<Texture>();
    glyphs->Resize(2, 1);
    glyphs->SetPixel(0, 0, {1, 1, 1, 1});
    glyphs->SetPixel(1, 0, {1, 1, 1, 0});
    glyphs->filterLinear = false;
    OverlayBatch text, image;
    text.texture = glyphs;
    text.alphaTexture = true;
    image.texture = target;
    tokens_.push_back(Overlay::AddBuilder(0, [=](OverlayDrawList& l) {
        AddBatchQuad(l, 0, 0, 40, 20, text);
        AddBatchQuad(l, 50, 120, 90, 160, image);
    }));

    int released = 0;
    RenderPipeline::AddContextLossHandler(this, [&] { ++released; });
    Image before = Render();
    std::vector<std::uint8_t> portraitPixels;
    ASSERT_GE(RenderPipeline::residentTextures(), 2u) << "the checker and the glyphs are on the GPU";
    ASSERT_TRUE(RenderPipeline::ReadTargetPixels(*target, portraitPixels)) << "and the target's framebuffer";
    const int rebuilds = RenderPipeline::contextRebuilds();
    ASSERT_TRUE(host().LoseGlContext());
    EXPECT_EQ(released, 1) << "the other owners of GPU objects were told, once";
    EXPECT_EQ(RenderPipeline::contextRebuilds(), rebuilds + 1);
    EXPECT_EQ(RenderPipeline::residentTextures(), 0u) << "nothing of the old context is kept";
    std::vector<std::uint8_t> none;
    EXPECT_FALSE(RenderPipeline::ReadTargetPixels(*target, none));
    Image after = Render();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_EQ(after.pixels, before.pixels) << "the same frame, pixel for pixel";
    EXPECT_GE(RenderPipeline::residentTextures(), 2u) << "uploaded again from the kept copies";
    std::vector<std::uint8_t> portraitAgain;
    ASSERT_TRUE(RenderPipeline::ReadTargetPixels(*target, portraitAgain));
    EXPECT_EQ(portraitAgain, portraitPixels) << "the target is drawn again into a new framebuffer";

    // A second loss works as the first.
    ASSERT_TRUE(host().LoseGlContext());
    EXPECT_EQ(Render().pixels, before.pixels);
}

// The debug console's Dear ImGui objects (shaders, buffers, the font texture) go with the old
// context and are made again by its next frame: the open console draws as before.
TEST_F(ContextLoss, TheOpenDebugConsoleDrawsAgainInTheNewContext) {
    FlatSky({0.1f, 0.1f, 0.1f});
    MakeCamera({0, 0, -5}, {0, 0, 0});
    ASSERT_TRUE(ImGuiConsole::Install(host()));
    DebugConsole::SetOpen(true);
    Render();  // the first frame builds the console's objects and lays the panel out
    Image before = Render();
    ASSERT_TRUE(host().LoseGlContext());
    Render();
    Image after = Render();
    DebugConsole::SetOpen(false);
    ImGuiConsole::Uninstall();
    EXPECT_GT(before.CountDifferent({26, 26, 26, 255}), 100) << "the console covers part of the frame";
    EXPECT_EQ(after.pixels, before.pixels);
}

}  // namespace
