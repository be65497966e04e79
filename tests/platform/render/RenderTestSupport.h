#pragma once
// Shared by the render and host tests: an offscreen window with the renderer for a whole test
// suite, frames read back as images, and small scene builders.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/host/DesktopHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

namespace render_testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(const Rgba& o, int tolerance = 2) const;
    static Rgba Of(const engine::Color& c);
};

// A frame read back: rows top first; At() takes y from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    Rgba At(int x, int y) const;
    // Pixels that differ from `background` by more than `tolerance` in some channel.
    int CountDifferent(const Rgba& background, int tolerance = 6) const;
};

// Opens one offscreen host of `width` x `height` points for the suite; each test gets a fresh
// world and default render settings, and is skipped when no GL context can be made at all.
class RenderFixture : public testing_support::EngineFixture {
public:
    static constexpr int kWidth = 90, kHeight = 160;
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;
    // Draws one frame (without running the game loop) and reads the screen back.
    Image Render();
    static engine::DesktopHost& host() { return *host_; }

    engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& target);
    engine::MeshRenderer* MakeMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                   const engine::Vector3& position, int layer = 0);
    static std::shared_ptr<engine::Material> ColorMaterial(const engine::Color& c, const char* shader = "Standard");
    // A flat sky: the whole background in one colour.
    static void FlatSky(const engine::Color& c);

private:
    static std::unique_ptr<engine::DesktopHost> host_;
};

}  // namespace render_testing
