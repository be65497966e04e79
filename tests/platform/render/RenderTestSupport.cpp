/*
 * Runs the renderer offscreen for a suite of tests and hands finished frames back as byte pixels.
 * One host is opened per suite and shared through a static pointer; when that pointer is null no
 * context could be made, and set-up and tear-down both branch on it. A test builds its scene with
 * the small helpers, then Render draws it and copies the screen into an image to compare with
 * expected colours.
 */
#include "RenderTestSupport.h"

#include "GlDriverLeaks.h"

#include <cmath>
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderPipeline.h"

namespace render_testing {
using namespace engine;

std::unique_ptr<DesktopHost> RenderFixture::host_;

// Alpha is not compared: {255, 0, 0, 0} is near {255, 0, 0, 255}.
bool Rgba::Near(const Rgba& o, int t) const {
    return std::abs(r - o.r) <= t && std::abs(g - o.g) <= t && std::abs(b - o.b) <= t;
}

// Clamps, then rounds halves up: 0.5 gives 127.5 and so 128.
Rgba Rgba::Of(const Color& c) {
    auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The caller keeps x and y inside the image. In a 90-wide frame (45, 80) starts at byte (80 * 90 +
// 45) * 4 = 28980.
Rgba Image::At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

int Image::CountDifferent(const Rgba& bg, int tolerance) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) n += At(x, y).Near(bg, tolerance) ? 0 : 1;
    return n;
}

void RenderFixture::SetUpTestSuite() {
    host_ = std::make_unique<DesktopHost>();
    DesktopHost::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.offscreen = true;
    o.vsync = false;
    if (!host_->Open(o)) host_.reset();
    // Has to follow Open, because it pins only libraries that are already loaded.
    KeepGlDriverLoaded();
}

void RenderFixture::TearDownTestSuite() { host_.reset(); }

void RenderFixture::SetUp() {
    if (!host_) GTEST_SKIP() << "no OpenGL ES 3 or OpenGL 3.3 context can be made here";
    EngineFixture::SetUp();
    RenderSettings::Reset();
    Input::Reset();
}

void RenderFixture::TearDown() {
    // GoogleTest calls TearDown even after a skip in SetUp, when the engine fixture was never set
    // up.
    if (!host_) return;
    EngineFixture::TearDown();
    RenderSettings::Reset();
}

Image RenderFixture::Render() {
    RenderPipeline::RenderFrame();
    Image img;
    EXPECT_TRUE(RenderPipeline::ReadScreenPixels(img.pixels, img.width, img.height));
    return img;
}

Camera* RenderFixture::MakeCamera(const Vector3& position, const Vector3& target) {
    GameObject* g = GameObject::Create("Camera");
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(math::LookRotation(target - position));
    return g->AddComponent<Camera>();
}

MeshRenderer* RenderFixture::MakeMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                      const Vector3& position, int layer) {
    GameObject* g = GameObject::Create("Mesh");
    g->layer = layer;
    g->transform()->SetPosition(position);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(material));
    return r;
}

std::shared_ptr<Material> RenderFixture::ColorMaterial(const Color& c, const char* shader) {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->SetColorMain(c);
    return m;
}

void RenderFixture::FlatSky(const Color& c) {
    auto sky = std::make_shared<Material>();
    sky->shader = "Sky";
    sky->SetColorMain(c);
    RenderSettings::skybox = sky;
}

}  // namespace render_testing
