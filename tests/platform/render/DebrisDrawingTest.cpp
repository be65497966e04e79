// The destruction facility's frozen debris reaches the screen as instanced draws.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/destruction/StaticInstanceBatches.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderStats.h"

namespace {
using namespace engine;
using render_testing::RenderFixture;
using render_testing::Rgba;

class DebrisDrawing : public RenderFixture {
protected:
    void TearDown() override {
        // A skipped test never ran the engine's set-up, so it leaves the batches alone. Otherwise
        // the shared batches are emptied here, or leftover pieces would be counted in the next
        // test's frame.
        if (!IsSkipped()) StaticInstanceBatches::Get().Clear();
        RenderFixture::TearDown();
    }
};

TEST_F(DebrisDrawing, FrozenPiecesAreOneDrawPerMeshAndMaterial) {
    FlatSky(Color::Black());
    MakeCamera({0, 10, -30}, {0, 0, 0});
    auto cube = Mesh::Box({0.4f, 0.4f, 0.4f});
    auto brick = ColorMaterial({0.9f, 0.4f, 0.2f});
    auto& batches = StaticInstanceBatches::Get();
    std::vector<StaticInstanceBatches::Handle> handles;
    // x runs from -12 to 12 and z from -10 to 9, in steps of 0.4, the box's own size, so the
    // pieces lie edge to edge.
    for (int i = 0; i < 500; ++i)
        handles.push_back(batches.Add(
            cube, brick, glm::translate(Matrix4(1), Vector3((i % 25 - 12) * 0.4f, 0, (i / 25 - 10) * 0.4f))));
    // Same mesh but no material, hence a second group: 500 + 20 = 520 instances in two draws.
    for (int i = 0; i < 20; ++i) batches.Add(cube, nullptr, glm::translate(Matrix4(1), Vector3((i - 10) * 0.4f, 3, 0)));
    Render();
    EXPECT_EQ(RenderStats::last().drawCalls, 2) << "the bricks, and the pieces without a material";
    EXPECT_EQ(RenderStats::last().instances, 520);
    // The last 20 handles were not kept, so those pieces stay.
    for (auto h : handles) batches.Remove(h);
    EXPECT_GT(Render().CountDifferent({0, 0, 0, 255}), 0) << "the default-material pieces still show";
    EXPECT_EQ(RenderStats::last().instances, 20);
}

}  // namespace
