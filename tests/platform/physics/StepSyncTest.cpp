// What a step reads from the game and writes back to it, now that it looks only at what can have
// changed: Bullet's awake bodies for the write-back, the colliders that do not ride on their
// body's own object for the sync, the listening objects for the contact copy.
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// A building as the destruction layer makes it: box pieces under a turned, moved root.
std::vector<Rigidbody*> Building(const Vector3& at, float turn, int pieces) {
    auto* root = GameObject::Create("Building");
    root->transform()->SetPositionAndRotation(at, math::Euler(Vector3(0, turn, 0)));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < pieces; ++i) {
        auto* piece = GameObject::Create("Piece" + std::to_string(i), root->transform());
        piece->transform()->SetLocalPosition({(i % 2) * 1.5f, 0.5f + 1.2f * (i / 2), 0});
        piece->AddComponent<BoxCollider>();
        bodies.push_back(piece->AddComponent<Rigidbody>());
    }
    return bodies;
}

}  // namespace

// Every piece under its parent (two buildings, turned differently) is placed where Bullet has it
// while it moves and in the step it falls asleep; once asleep its Transform is no longer written.
TEST_F(PhysicsFixture, MovedBodiesUnderOneParentReachTheirTransformsAndSleepersAreLeftAlone) {
    Ground();
    std::vector<Rigidbody*> pieces = Building({3, 0, -2}, 30.f, 6);
    std::vector<Rigidbody*> other = Building({-6, 0, 4}, -75.f, 4);
    pieces.insert(pieces.end(), other.begin(), other.end());
    pieces[5]->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    Run(0.5);
    for (Rigidbody* rb : pieces) {
        EXPECT_NEAR(math::Magnitude(rb->transform()->position() - rb->position()), 0.f, 1e-4f);
        EXPECT_NEAR(std::fabs(glm::dot(rb->transform()->rotation(), rb->rotation())), 1.f, 1e-5f);
    }
    Run(5.0);
    for (Rigidbody* rb : pieces) {
        ASSERT_TRUE(rb->IsSleeping());
        EXPECT_NEAR(math::Magnitude(rb->transform()->position() - rb->position()), 0.f, 1e-4f);
    }
    std::vector<std::uint64_t> versions;
    for (Rigidbody* rb : pieces) versions.push_back(rb->transform()->version());
    Step(3);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->transform()->version(), versions[i]);
}

// A collider on a child of its body, a static collider and a mesh collider on a body's own object
// are still looked at before each step (the box on the body's own object is not).
TEST_F(PhysicsFixture, CollidersThatCanChangeBehindTheirBodyAreStillSynced) {
    Ground();
    auto* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0, 0.5f, 0});
    cart->AddComponent<BoxCollider>();
    auto* arm = GameObject::Create("Arm", cart->transform());
    arm->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
    Rigidbody* body = cart->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    auto* post = StaticBox("Post", {10, 1, 0}, Vector3(1));
    auto mesh = Mesh::Box(Vector3(1));
    auto* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({-10, 0.5f, 0});
    auto* rockCollider = rock->AddComponent<MeshCollider>();
    rockCollider->SetSharedMesh(mesh);
    rockCollider->SetConvex(true);
    rock->AddComponent<Rigidbody>()->SetKinematic(true);
    Step(1);

    arm->transform()->SetLocalPosition({0, 3, 0});
    post->transform()->SetPosition({10, 6, 0});
    for (auto& v : mesh->vertices) v *= 4.f;
    mesh->MarkChanged();
    Step(1);
    struct Case {
        float x;
        const char* hit;
        float top;
    } cases[] = {{0, "Arm", 3.75f}, {10, "Post", 6.5f}, {-10, "Rock", 2.5f}};
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 10, 0}, {0, -1, 0}, hit, 20.f)) << c.hit;
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.point.y, c.top, 0.05f) << c.hit;
    }
}

// The copy skips pairs where no side listens without reading them; a listening body that leaves
// the world and comes back (turned kinematic and dynamic again) is listened to again, and a
// sleeper woken by a falling box reports that it stood still.
TEST_F(PhysicsFixture, OnlyListenedPairsAreReadAndListenersStayKnownAcrossRebuilds) {
    Ground();
    for (int i = 0; i < 6; ++i) DynamicBox("Quiet" + std::to_string(i), {i * 3.f, 0.5f, 0});
    Run(0.3);
    EXPECT_EQ(world().lastManifoldsRead(), 0u);

    Rigidbody* sleeper = DynamicBox("Sleeper", {0, 0.5f, 10});
    auto* heard = sleeper->gameObject()->AddComponent<Recorder>();
    Run(3.0);
    ASSERT_TRUE(sleeper->IsSleeping());
    EXPECT_EQ(world().lastManifoldsRead(), 1u);  // the sleeper on the ground, none of the quiet ones
    sleeper->SetKinematic(true);
    sleeper->SetKinematic(false);
    Step(2);
    EXPECT_EQ(world().lastManifoldsRead(), 1u);

    Run(3.0);
    ASSERT_TRUE(sleeper->IsSleeping());
    DynamicBox("Falling", {0, 3.f, 10});
    Run(1.0);
    const Event* hit = nullptr;
    for (const Event& e : heard->events)
        if (e.kind == "CollisionEnter" && e.other == "Falling") hit = &e;
    ASSERT_NE(hit, nullptr);
    // Relative velocity: the falling box's minus the sleeper's, which stood still.
    EXPECT_LT(hit->collision.relativeVelocity.y, -3.f);
    EXPECT_NEAR(hit->collision.relativeVelocity.x, 0.f, 0.5f);
    EXPECT_GE(heard->Count("CollisionStay", "Ground"), 1);
}
