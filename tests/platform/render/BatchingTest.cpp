// Draw submission: instancing, culling, and the GPU copies of meshes and textures.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/loop/SceneManager.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderStats.h"

namespace {
using namespace engine;
using render_testing::RenderFixture;

class Batching : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so control still arrives here;
        // leave before using anything it did not set up.
        if (IsSkipped()) return;
        FlatSky(Color::Black());  // a flat sky is a clear, not a draw call
        MakeCamera({0, 20, -60}, {0, 0, 0});
    }
    void TearDown() override {
        // Sources are registered globally and outlive the test object; one left behind would add
        // its copies to the counts of later tests.
        for (int t : sources_) InstancedGeometry::RemoveSource(t);
        RenderFixture::TearDown();
    }
    // A 10 x 10 x 10 grid of copies in front of the camera.
    static Vector3 GridPoint(int i) { return {(i % 10) * 2.f - 9.f, ((i / 10) % 10) * 2.f, (i / 100) * 2.f - 9.f}; }
    std::vector<int> sources_;
};

TEST_F(Batching, ThousandCopiesOfOneMeshAndMaterialAreOneDrawCall) {
    auto mesh = Mesh::Box({0.5f, 0.5f, 0.5f});
    auto material = ColorMaterial({0.9f, 0.5f, 0.1f});
    // All thousand share one mesh and one material object, which is what lets them join. A box has
    // 12 triangles, hence 12000 below.
    for (int i = 0; i < 1000; ++i) MakeMesh(mesh, material, GridPoint(i));
    Render();
    const RenderStats& s = RenderStats::last();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.instances, 1000);
    EXPECT_EQ(s.triangles, 12000);
    EXPECT_EQ(s.renderersVisible, 1000);
}

TEST_F(Batching, InstanceBatchesJoinRenderersOfTheSameMeshAndMaterial) {
    auto mesh = Mesh::Box({0.5f, 0.5f, 0.5f});
    auto material = ColorMaterial({0.6f, 0.6f, 0.6f});
    auto other = ColorMaterial({0.2f, 0.8f, 0.3f});
    // Static, so the callback can use it without a capture and the pointer it hands out stays
    // valid after the callback returns. It also keeps its contents between runs, hence the clear.
    static std::vector<Matrix4> debris;
    debris.clear();
    for (int i = 0; i < 1000; ++i) debris.push_back(glm::translate(Matrix4(1), GridPoint(i)));
    // The batch holds raw pointers, so the callback captures the shared pointers to keep mesh and
    // material alive while the source is registered.
    sources_.push_back(InstancedGeometry::AddSource([mesh, material](std::vector<InstanceBatch>& out) {
        out.push_back({mesh.get(), material.get(), debris.data(), debris.size(), 0, false});
    }));
    MakeMesh(mesh, material, {0, 25, 0});
    Render();
    EXPECT_EQ(RenderStats::last().drawCalls, 1);
    // 1000 copies from the source plus the one renderer, joined in a single draw.
    EXPECT_EQ(RenderStats::last().instances, 1001);
    MakeMesh(mesh, other, {0, 26, 0});
    Render();
    EXPECT_EQ(RenderStats::last().drawCalls, 2) << "another material is another draw";
}

TEST_F(Batching, CopiesOutsideTheFrustumAreCulled) {
    auto mesh = Mesh::Box();
    auto material = ColorMaterial({1, 1, 1});
    MakeMesh(mesh, material, {0, 0, 0});
    MakeMesh(mesh, material, {0, 20, -200});  // behind the camera
    MakeMesh(mesh, material, {500, 0, 0});    // far to the side
    static std::vector<Matrix4> debris;
    // One matrix at the origin, in view, and one at z -300, behind the camera, which stands at z
    // -60 and looks toward the origin.
    debris = {glm::translate(Matrix4(1), Vector3(0, 0, 0)), glm::translate(Matrix4(1), Vector3(0, 0, -300))};
    sources_.push_back(InstancedGeometry::AddSource([mesh, material](std::vector<InstanceBatch>& out) {
        out.push_back({mesh.get(), material.get(), debris.data(), debris.size(), 0, false});
    }));
    Render();
    const RenderStats& s = RenderStats::last();
    // Renderers and batch copies are culled and counted apart: one of three renderers and one of
    // two matrices survive, so 2 instances are drawn.
    EXPECT_EQ(s.renderersVisible, 1);
    EXPECT_EQ(s.renderersCulled, 2);
    EXPECT_EQ(s.instancesCulled, 1);
    EXPECT_EQ(s.instances, 2);
}

TEST_F(Batching, MeshesUploadOnceUntilTheirVersionChanges) {
    auto mesh = Mesh::Box();
    MakeMesh(mesh, ColorMaterial({1, 1, 1}), {0, 0, 0});
    Render();
    EXPECT_EQ(RenderStats::last().meshUploads, 1);
    Render();
    EXPECT_EQ(RenderStats::last().meshUploads, 0);
    mesh->vertices[0].y += 0.1f;
    // Uploads follow the mesh's version, so an edit to the vertices has to be marked before the
    // next render sends them again.
    mesh->MarkChanged();
    Render();
    EXPECT_EQ(RenderStats::last().meshUploads, 1);
}

TEST_F(Batching, UnloadingUnusedAssetsFreesGpuCopiesOfDestroyedMeshesAndTextures) {
    RenderPipeline::ReleaseUnusedResources();  // copies left by earlier tests
    auto texture = std::make_shared<Texture>();
    texture->Resize(4, 4);
    auto material = ColorMaterial({1, 1, 1});
    material->mainTexture = texture;
    // The sphere is passed straight in and no local pointer is kept, so destroying the object
    // drops its last owner. A local variable would keep the mesh, and its GPU copy, alive.
    MeshRenderer* doomed = MakeMesh(Mesh::Sphere(), material, {0, 0, 0});
    MakeMesh(Mesh::Box(), ColorMaterial({1, 1, 1}), {3, 0, 0});  // stays in the scene
    Render();
    // These exact totals rely on the release at the top, since resident copies are shared across
    // tests.
    ASSERT_EQ(RenderPipeline::residentMeshes(), 2u);
    ASSERT_EQ(RenderPipeline::residentTextures(), 1u);
    Object::Destroy(doomed->gameObject());
    // The texture has two owners, the material and the local pointer; both must let go before the
    // unload can free its copy.
    material->mainTexture.reset();
    texture.reset();
    SceneManager::UnloadUnusedAssets();
    Step(1);  // the sphere's last owner goes with its object; the unload runs at the end of the frame
    EXPECT_EQ(RenderPipeline::residentMeshes(), 1u) << "the box still drawn keeps its copy";
    EXPECT_EQ(RenderPipeline::residentTextures(), 0u);
}

}  // namespace
