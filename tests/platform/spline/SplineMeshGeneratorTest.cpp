/*
 * Checks the meshes SplineMeshGenerator builds along a spline from its channels. An Extrude
 * channel bends its copies to follow the curve and joins them end to end, and a Place channel sets
 * down rigid ones. MakeRoad puts spline and generator on one object, fills in a road channel and
 * rebuilds, after which the tests compare vertices and bounds with worked-out sizes. The result is
 * also handed to the object's MeshFilter, in that object's local space.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/spline/SplineMeshGenerator.h"
#include "SplineTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using spline_test::QuarterCircle;

namespace {
class SplineMeshGeneratorTest : public testing_support::EngineFixture {
protected:
    // The road channel the level blocks build: 31 copies of a unit box.
    SplineMeshGenerator* MakeRoad(const std::vector<SplinePoint>& points) {
        auto* g = GameObject::Create("Block path");
        auto* s = g->AddComponent<SplineComputer>();
        s->SetPoints(points);
        auto* gen = g->AddComponent<SplineMeshGenerator>();
        gen->SetSpline(s);
        auto& c = gen->AddChannel("Extrude");
        c.type = SplineMeshGenerator::Channel::Type::Extrude;
        c.AddMesh(Mesh::Box());
        c.count = 31;
        // The unit box becomes 18.34 wide, so 9.17 to either side, and 172.8 high. The z scale of
        // 0 does not flatten the road, as extruded copies take their length from the spline.
        c.minScale = c.maxScale = Vector3(18.34f, 172.8f, 0.f);
        c.overrideNormal = true;
        c.customNormal = Vector3(0, 1, 0);
        c.overrideUV = false;
        // The offset moves the centre of the slab down: the top is at -86.21 + 86.4 = 0.19 and the
        // bottom at -86.21 - 86.4 = -172.61.
        c.minOffset = c.maxOffset = Vector2(0.f, -86.21f);
        gen->Rebuild();
        return gen;
    }
    // The range constructor turns each position into a SplinePoint with default size and normal.
    // MakeRoad takes SplinePoints so that a test can also pass leaning normals.
    static std::vector<SplinePoint> Points(const std::vector<Vector3>& p) { return {p.begin(), p.end()}; }
};

TEST_F(SplineMeshGeneratorTest, RoadOnAStraightTrackIsASlabUnderTheTrack) {
    SplineMeshGenerator* gen = MakeRoad(Points({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}));
    auto* filter = gen->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->mesh, gen->mesh());
    const Mesh& m = *filter->mesh;
    // A box has 4 vertices for each of its 6 faces and 2 triangles per face, so 24 and 12.
    // Neighbouring copies do not share vertices.
    EXPECT_EQ(m.vertices.size(), 31u * 24u);
    EXPECT_EQ(m.triangleCount(), 31u * 12u);
    const Bounds& b = m.bounds();
    EXPECT_NEAR(b.min().x, -9.17f, 1e-3f);
    EXPECT_NEAR(b.max().x, 9.17f, 1e-3f);
    EXPECT_NEAR(b.max().y, 0.19f, 1e-3f);
    EXPECT_NEAR(b.min().y, -172.61f, 1e-2f);
    EXPECT_NEAR(b.min().z, 0.f, 1e-3f);
    EXPECT_NEAR(b.max().z, 100.f, 1e-3f);
    // The top faces look up.
    int up = 0;
    // The side faces also have vertices at the top edge, but their normals are horizontal. Testing
    // the normal as well leaves 4 vertices per copy.
    for (size_t i = 0; i < m.vertices.size(); ++i)
        if (m.vertices[i].y > 0.1f && m.normals[i].y > 0.999f) ++up;
    EXPECT_EQ(up, 31 * 4);
}

TEST_F(SplineMeshGeneratorTest, RoadBendsWithACurvedTrackWithoutGaps) {
    const float radius = 120.f;
    std::vector<SplinePoint> pts;
    for (const Vector3& p : QuarterCircle(radius, 9)) pts.emplace_back(p);
    SplineMeshGenerator* gen = MakeRoad(pts);
    const Mesh& m = *gen->mesh();
    // Every vertex stays within the road's half width of the track, measured horizontally.
    const SplineComputer* track = gen->spline();
    for (const Vector3& v : m.vertices) {
        Vector3 onTrack = track->EvaluatePosition(track->Project(v));
        // Height is left out because the slab reaches about 172 units below the track, which would
        // hide any sideways error.
        Vector2 apart(v.x - onTrack.x, v.z - onTrack.z);
        EXPECT_LT(glm::length(apart), 9.17f + 0.05f);
        float r = std::sqrt(v.x * v.x + v.z * v.z);
        // This check has more slack than the one above, since it also takes in how far a curve
        // through nine points strays from the true circle.
        EXPECT_LT(std::fabs(r - radius), 9.17f + 0.5f);
    }
    // Each copy's far end meets the next copy's near end.
    const auto box = Mesh::Box();
    // Copies are stored one after another with their vertices in the order of the source box. The
    // sign of z in the box therefore tells which end a built vertex belongs to.
    auto corners = [&](int copy, float zSign) {
        std::vector<Vector3> out;
        for (int k = 0; k < 24; ++k) {
            if (box->vertices[k].z * zSign > 0) out.push_back(m.vertices[copy * 24 + k]);
        }
        return out;
    };
    for (int i = 0; i + 1 < 31; ++i) {
        auto far = corners(i, 1.f), near = corners(i + 1, -1.f);
        for (const Vector3& a : far) {
            // The two ends may list their corners in a different order, so each far corner is
            // compared with the closest near one.
            float best = 1e9f;
            for (const Vector3& b : near) best = std::min(best, math::Magnitude(a - b));
            EXPECT_LT(best, 1e-3f) << "seam " << i;
        }
    }
}

TEST_F(SplineMeshGeneratorTest, NormalOverrideKeepsTheRoadLevelOnLeaningPoints) {
    // This normal leans about 26.6 degrees from the vertical.
    Vector3 lean = math::Normalized(Vector3(1, 2, 0));
    std::vector<SplinePoint> pts = {SplinePoint({0, 0, 0}, 1, lean), SplinePoint({0, 0, 100}, 1, lean)};
    SplineMeshGenerator* level = MakeRoad(pts);
    SplineMeshGenerator* leaning = MakeRoad(pts);
    // Without the override the slab leans with the points. Its raised top corner is then near 9.17
    // * 0.447 + 0.19 * 0.894 = 4.3, against 0.19 when level.
    leaning->GetChannel("Extrude")->overrideNormal = false;
    leaning->Rebuild();
    EXPECT_NEAR(level->mesh()->bounds().max().y, 0.19f, 1e-3f);
    // Tilted about the track, the slab's top corners rise well above the track line.
    EXPECT_GT(leaning->mesh()->bounds().max().y, 3.f);
}

TEST_F(SplineMeshGeneratorTest, FollowsSplineChangesAndKeepsMeshInItsObjectsSpace) {
    SplineMeshGenerator* gen = MakeRoad(Points({{0, 0, 0}, {0, 0, 100}}));
    auto* s = gen->GetComponent<SplineComputer>();
    // One frame passes before the edit, so the length checked afterwards comes from a rebuild
    // caused by the changed point.
    Step(1);
    s->SetPoint(1, SplinePoint({0, 0, 200}));
    Step(1);  // rebuilt in LateUpdate
    EXPECT_NEAR(gen->mesh()->bounds().max().z, 200.f, 1e-3f);

    // A generator on another object writes its mesh in that object's local space.
    auto* other = GameObject::Create("Other");
    other->transform()->SetPosition({10, 0, 0});
    auto* g2 = other->AddComponent<SplineMeshGenerator>();
    g2->channels = gen->channels;
    g2->SetSpline(s);
    g2->Rebuild();
    // The road is centred on world x = 0, which is -10 as seen from an object standing at x = 10.
    // Vertices left in world space would be shifted twice when drawn.
    EXPECT_NEAR(g2->mesh()->bounds().center.x, -10.f, 1e-3f);

    // A copy builds a mesh of its own.
    GameObject* copy = Instantiate(gen->gameObject());
    Step(1);
    auto* cg = copy->GetComponent<SplineMeshGenerator>();
    ASSERT_NE(cg->mesh(), nullptr);
    // If both shared one mesh, a rebuild of the copy would also change the original.
    EXPECT_NE(cg->mesh(), gen->mesh());
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh, cg->mesh());
}

TEST_F(SplineMeshGeneratorTest, PlaceChannelPutsRigidCopiesAlongTheSpline) {
    auto* g = GameObject::Create("Posts");
    auto* s = g->AddComponent<SplineComputer>();
    s->SetPoints({{0, 0, 0}, {0, 0, 40}});
    auto* gen = g->AddComponent<SplineMeshGenerator>();
    gen->SetSpline(s);
    auto& c = gen->AddChannel("Posts");
    c.type = SplineMeshGenerator::Channel::Type::Place;
    c.AddMesh(Mesh::Box());
    // Placed copies sit in the middle of equal parts and not on the ends: 40 / 4 = 10, so their
    // centres are at 5, 15, 25 and 35. The unit box adds 0.5 at either side.
    c.count = 4;
    c.minOffset = c.maxOffset = Vector2(5, 0);
    gen->Rebuild();
    const Mesh& m = *gen->mesh();
    EXPECT_EQ(m.vertices.size(), 4u * 24u);
    EXPECT_NEAR(m.bounds().min().z, 5.f - 0.5f, 1e-3f);
    EXPECT_NEAR(m.bounds().max().z, 35.f + 0.5f, 1e-3f);
    EXPECT_NEAR(m.bounds().center.x, 5.f, 1e-3f);
}
}  // namespace
