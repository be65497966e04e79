// Static colliders and triggers rest between steps (Bullet leaves their boxes alone unless the
// game moves them): a resting trigger still meets what comes to it and what it is moved onto,
// and a static collider the game moves is met where it went, by queries and bodies alike.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

TEST_F(PhysicsFixture, ARestingTriggerMeetsWhatComesToItAndWhatItIsMovedOnto) {
    struct Case {
        const char* what;
        bool bodyFalls;  // else the trigger is moved onto a body that sleeps on the ground
    };
    for (const Case c : {Case{"a box falls into a trigger that has rested for 2 s", true},
                         Case{"a trigger is moved onto a sleeping box", false}}) {
        SCOPED_TRACE(c.what);
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        Ground();
        auto* volume = StaticBox("Volume", c.bodyFalls ? Vector3(0, 1, 0) : Vector3(10, 1, 0), {3, 2, 3}, true)
                           ->AddComponent<Recorder>();
        Rigidbody* box = DynamicBox("Box", {0, c.bodyFalls ? 30.f : 0.5f, 0});
        box->SetUseGravity(!c.bodyFalls);
        Step(120);
        if (c.bodyFalls) {
            EXPECT_EQ(volume->Count("TriggerEnter"), 0);
            box->SetUseGravity(true);
            box->WakeUp();
            Step(180);  // falls 29 m and comes to rest on the ground, inside the volume
        } else {
            ASSERT_TRUE(box->IsSleeping());
            volume->transform()->SetPosition({0, 1, 0});
            Step(2);
        }
        EXPECT_EQ(volume->Count("TriggerEnter", "Box"), 1);
        // Resting inside: the pair is still reported, with the box asleep.
        Step(60);
        EXPECT_TRUE(box->IsSleeping());
        const int stays = volume->Count("TriggerStay", "Box");
        const std::int64_t steps = world().stepCount();
        Step(10);
        EXPECT_EQ(volume->Count("TriggerStay", "Box") - stays, world().stepCount() - steps);
        // Moved away from the sleeping box, the volume lets go of it.
        volume->transform()->SetPosition({20, 1, 0});
        Step(2);
        EXPECT_EQ(volume->Count("TriggerExit", "Box"), 1);
        EXPECT_EQ(volume->Count("TriggerEnter", "Box"), 1);
    }
}

TEST_F(PhysicsFixture, AStaticColliderTheGameMovesIsMetWhereItWent) {
    Ground();
    GameObject* shelf = StaticBox("Shelf", {0, 3, 0}, {4, 0.5f, 4});
    Step(120);  // long at rest where it was built
    shelf->transform()->SetPosition({10, 3, 0});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit, 20.f));
    EXPECT_EQ(hit.collider->gameObject(), shelf);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.f));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    // A box dropped over its new place lands on it, not on the ground below.
    Rigidbody* box = DynamicBox("Box", {10, 6, 0});
    auto* seen = box->gameObject()->AddComponent<Recorder>();
    Step(180);
    EXPECT_EQ(seen->Count("CollisionEnter", "Shelf"), 1);
    EXPECT_EQ(seen->Count("CollisionEnter", "Ground"), 0);
    EXPECT_NEAR(box->transform()->position().y, 3.75f, 0.05f);
    // Moved again from under the box asleep on it: the box is woken and falls to the ground.
    ASSERT_TRUE(box->IsSleeping());
    shelf->transform()->SetPosition({30, 3, 0});
    box->WakeUp();
    Step(180);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(seen->Count("CollisionEnter", "Ground"), 1);
}
