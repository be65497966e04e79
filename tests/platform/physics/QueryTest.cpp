/*
 * Checks rays, sphere casts and overlaps against scenes whose distances can be worked out from box
 * sizes. Most queries follow directly on building or moving objects, with no step between, so they
 * must see the current Transforms, layers and meshes. Results are identified by object name or
 * pointer, and distances are compared with the position of the face that is hit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {
// Boxes along +x at 5, 10 and 15 (1 m wide) on layers 8, 9 and 8.
struct Row {
    GameObject* near;
    GameObject* middle;
    GameObject* far;
};
}  // namespace

class QueryFixture : public PhysicsFixture {
protected:
    // The faces towards the origin lie at x = 4.5, 9.5 and 14.5, which are the distances a ray
    // along +x from the origin reports.
    Row MakeRow() {
        Row r{StaticBox("Near", {5, 0, 0}, Vector3(1)), StaticBox("Middle", {10, 0, 0}, Vector3(1)),
              StaticBox("Far", {15, 0, 0}, Vector3(1))};
        // A mask selects layer n through bit n, so 1u << 8 admits the near and far boxes and 1u <<
        // 9 the middle one.
        r.near->layer = 8;
        r.middle->layer = 9;
        r.far->layer = 8;
        return r;
    }
};

TEST_F(QueryFixture, RaycastReturnsTheNearestColliderTheMaskAllows) {
    Row row = MakeRow();
    struct Case {
        const char* name;
        std::uint32_t mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // The third case stops at 4 m, short of the near box's face at 4.5. The fourth has no layer
    // bit set, so nothing can match.
    const Case cases[] = {
        {"everything", Physics::AllLayers, Physics::Infinity, "Near", 4.5f},
        {"layer 9 only", 1u << 9, Physics::Infinity, "Middle", 9.5f},
        {"layer 8 without the near box's reach", 1u << 8, 4.f, nullptr, 0.f},
        {"nothing", 0u, Physics::Infinity, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must come back in metres, 4.5 and not
        // 2.25, whatever the vector's length.
        bool any = Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(any, c.expected != nullptr);
        if (!any) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
        // The boxes in the row have no Rigidbody, so a hit on them carries none.
        EXPECT_EQ(hit.rigidbody.get(), nullptr);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
    // The other argument order reads the same.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, 1u << 9));
    EXPECT_EQ(hit.collider->gameObject(), row.middle);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100.f));
}

TEST_F(QueryFixture, TriggersAreHitOnlyWhenAsked) {
    StaticBox("Wall", {10, 0, 0}, Vector3(1));
    StaticBox("Zone", {5, 0, 0}, Vector3(1), true);
    RaycastHit hit;
    // The zone's face at 4.5 is in front of the wall's at 9.5, so the result tells whether
    // triggers were counted. This call names no trigger setting and relies on the global flag
    // being on.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
    // The flag decides for calls that leave the trigger setting out; an explicit Collide, as in
    // the last cast, overrides it.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
}

TEST_F(QueryFixture, RaycastAllListsEachColliderOnceNearestFirst) {
    MakeRow();
    // A static triangle mesh crossing the ray twice (front and back faces) counts once.
    auto* mesh = GameObject::Create("Mesh");
    mesh->transform()->SetPosition({20, 0, 0});
    mesh->AddComponent<MeshCollider>()->SetSharedMesh(Mesh::Box(Vector3(1)));
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far", "Mesh"}));
    // The mesh box is centred at 20, so its front face is at 19.5; the back face at 20.5 must not
    // add a second entry.
    EXPECT_NEAR(hits.back().distance, 19.5f, 1e-3f);
    // The mask drops the middle box, and the 12 m limit drops the far box at 14.5, leaving the
    // near one.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 12.f, 1u << 8).size(), 1u);
}

TEST_F(QueryFixture, QueriesSeeWhatMovedThisFrameAndScaledShapes) {
    auto* box = StaticBox("Box", {5, 0, 0}, Vector3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    box->transform()->SetPosition({3, 0, 0});
    box->transform()->SetLocalScale({2, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // The box is now centred at 3 and 2 m wide, so its face is at 3 - 1 = 2. A stale position or
    // scale would give another distance.
    EXPECT_NEAR(hit.distance, 2.f, 1e-3f);
    // A body's child collider is found as itself, on its own layer.
    auto* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 10, 0});
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    for (int i = 0; i < 2; ++i) {
        auto* part = GameObject::Create("Part" + std::to_string(i), body->transform());
        part->transform()->SetLocalPosition({0, 0, i * 3.f});
        part->layer = 12 + i;
        part->AddComponent<SphereCollider>();
    }
    ASSERT_TRUE(Physics::Raycast({-5, 10, 3}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Part1");
    // The sphere belongs to a child, but the body reported is the one on its parent.
    EXPECT_EQ(hit.rigidbody.get(), body->GetComponent<Rigidbody>());
    // On this line lies Part1, whose layer is 13. Part0 has layer 12 but sits 3 m to the side, so
    // the mask leaves nothing to hit.
    EXPECT_FALSE(Physics::Raycast({-5, 10, 3}, {1, 0, 0}, hit, 100.f, 1u << 12));
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}, hit, 100.f, 1u << 12));
    EXPECT_EQ(hit.collider->gameObject()->name, "Part0");
}

TEST_F(QueryFixture, OverlapSphereAndSphereCast) {
    Row row = MakeRow();
    auto around = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) n.push_back(c->gameObject()->name);
        // Sorting keeps the comparison independent of the order in which the overlap lists its
        // colliders.
        std::sort(n.begin(), n.end());
        return n;
    };
    // From 7.5 the nearest faces, at 5.5 and 9.5, are both 2 m away, so a radius of 2.1 reaches
    // both boxes and 1.9 reaches neither.
    EXPECT_EQ(around(Physics::OverlapSphere({7.5f, 0, 0}, 2.1f)), (std::vector<std::string>{"Middle", "Near"}));
    EXPECT_EQ(around(Physics::OverlapSphere({7.5f, 0, 0}, 1.9f)), (std::vector<std::string>{}));
    EXPECT_EQ(around(Physics::OverlapSphere({7.5f, 0, 0}, 2.1f, 1u << 9)), (std::vector<std::string>{"Middle"}));

    // The ray passes 1.2 m beside the near box: only a fat sphere meets it.
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 1.2f, 0}, 0.5f, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::SphereCast({0, 1.2f, 0}, 1.f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), row.near);
    // The path runs 0.7 m above the box's top. A sphere of radius 1 touches the edge when its
    // centre is sqrt(1 - 0.49) = 0.71 m short of it, after about 3.79 m of travel.
    EXPECT_GT(hit.distance, 3.5f);
    EXPECT_LT(hit.distance, 4.5f);
}

TEST_F(QueryFixture, MeshCollidersFollowTheirMesh) {
    auto plane = Mesh::Plane(Vector2(10), 1);
    auto* ground = GameObject::Create("Road");
    auto* mc = ground->AddComponent<MeshCollider>();
    mc->SetSharedMesh(plane);
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    Run(2.0);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    // The mesh is edited in place (a generator rebuilding it): the collider follows.
    for (auto& v : plane->vertices) v.y += 2.f;
    // The vertices are changed directly, so this call is what announces the edit; the next query
    // must already use the new shape.
    plane->MarkChanged();
    RaycastHit hit;
    // Cast at x = z = 3 to pass clear of the box standing at the origin.
    ASSERT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
    EXPECT_EQ(hit.collider.get(), mc);
}

// A ground box kilometres wide is hit from just above, where a piece of debris looks for what
// it lies on (the approximate ray-versus-box test missed it).
TEST_F(QueryFixture, ShortRaysDownHitAWideGroundBox) {
    for (float width : {10.f, 1000.f, 4000.f}) {
        SCOPED_TRACE(width);
        // Starts each width from an empty world; otherwise an earlier ground with the same top
        // could answer the ray.
        Engine::Get().ResetAll();
        StaticBox("Ground", {0, -0.5f, 0}, {width, 1, width});
        for (const Vector3& from :
             {Vector3(3.6f, 0.52f, -2.25f), Vector3(-4.9f, 0.6f, 3.3f), Vector3(0.3f, 0.1f, 0.2f)}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(from, {0, -1, 0}, hit, 0.7f)) << from.x << " " << from.z;
            // The ground's top is at y = 0, so the distance equals the start height. The heights
            // 0.52, 0.6 and 0.1 are all within the 0.7 m reach.
            EXPECT_NEAR(hit.distance, from.y, 1e-3f);
        }
    }
}
