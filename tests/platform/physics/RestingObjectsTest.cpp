// Static colliders and triggers rest between steps (Bullet leaves their boxes alone unless the
// game moves them): a resting trigger still meets what comes to it and what it is moved onto,
// and a static collider the game moves is met where it went, by queries and bodies alike.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

TEST_F(PhysicsFixture, ARestingTriggerMeetsWhatComesToItAndWhatItIsMovedOnto) {
    // The trigger "Volume" (3 m across) and the box "Box" (1 m) rest for 2 s side by side, 1 cm
    // apart (near enough for their pair to be kept), then one is moved 1 m into the other, rests
    // there, and is moved back out to 1 cm apart; or the box falls into the volume from high up.
    enum class Mover { FallingBox, Volume, SleepingBox, StaticBox };
    struct Case {
        const char* what;
        Mover mover;
    };
    const Case cases[] = {
        {"a box falls into the volume", Mover::FallingBox},
        {"the volume is moved onto a sleeping box", Mover::Volume},
        {"game code moves a sleeping box into the volume", Mover::SleepingBox},
        {"a static box is moved into a volume riding a resting kinematic body", Mover::StaticBox},
    };
    const float apart = 2.01f, in = 1.f;  // x of the box's middle, the volume's middle at 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        Ground();
        GameObject* volumeObject = StaticBox("Volume", {0, 1, 0}, {3, 3, 3}, true);
        auto* volume = volumeObject->AddComponent<Recorder>();
        GameObject* boxObject = nullptr;
        Rigidbody* box = nullptr;
        if (c.mover == Mover::StaticBox) {
            volumeObject->AddComponent<Rigidbody>()->SetKinematic(true);
            boxObject = StaticBox("Box", {apart, 0.5f, 0}, Vector3(1));
        } else {
            box = DynamicBox("Box", c.mover == Mover::FallingBox ? Vector3(0, 30, 0) : Vector3(apart, 0.5f, 0));
            box->SetUseGravity(c.mover != Mover::FallingBox);
            boxObject = box->gameObject();
        }
        // Puts the mover where the box's middle is at x (the volume moves the other way).
        auto place = [&](float x) {
            if (c.mover == Mover::Volume)
                volumeObject->transform()->SetPosition({apart - x, 1, 0});
            else
                boxObject->transform()->SetPosition({x, 0.5f, 0});
        };
        Step(120);
        EXPECT_EQ(volume->Count("TriggerEnter", "Box"), 0);
        if (c.mover == Mover::FallingBox) {
            box->SetUseGravity(true);
            box->WakeUp();
            Step(180);  // falls 29 m and comes to rest on the ground, inside the volume
        } else {
            if (box) {
                ASSERT_TRUE(box->IsSleeping());
            }
            place(in);
            Step(2);
        }
        EXPECT_EQ(volume->Count("TriggerEnter", "Box"), 1);
        // Both at rest, the box asleep: the pair is reported every step.
        Step(60);
        if (box) {
            EXPECT_TRUE(box->IsSleeping());
        }
        const int stays = volume->Count("TriggerStay", "Box");
        const std::int64_t steps = world().stepCount();
        Step(10);
        EXPECT_EQ(volume->Count("TriggerStay", "Box") - stays, world().stepCount() - steps);
        // Moved back out by game code, they let go of each other.
        place(apart);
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
