/*
 * Exercises rigid bodies by comparing their simulated motion with values worked out by hand. A
 * test builds its scene from the fixture's helpers or from bare objects, advances time with Step
 * or Run, then reads the Transform, the body and the world's counters. Body positions are written
 * back to Transforms, while Transform changes made by a test flow the other way before the next
 * step. Checks on free flight use tight tolerances, and checks on resting bodies allow a few
 * centimetres.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/World.h"
#include "platform/loop/Time.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {
// Passed to Step as the frame length, this makes one frame carry one fixed step, so a test can
// check a velocity after a known number of steps.
constexpr double kStep = 0.02;
}

TEST_F(PhysicsFixture, FallingBodyFollowsOneExactStepPerFixedStepThenLandsAndSleeps) {
    Ground();
    Rigidbody* box = DynamicBox("Box", {0, 5, 0});
    // 0.5 s at 60 Hz frames = 25 fixed steps of exactly 0.02 s each. Semi-implicit Euler gives
    // y = y0 - g dt² n(n+1)/2; a substep or an interpolated Transform would miss this value.
    Run(0.5);
    EXPECT_EQ(world().stepCount(), 25);
    // With 25 steps the fall is 9.81 * 0.0004 * 325 = 1.275 m, so y is about 3.725 and the box is
    // still well clear of the ground.
    EXPECT_NEAR(box->transform()->position().y, 5.0 - 9.81 * kStep * kStep * 25 * 26 / 2, 1e-3);
    EXPECT_NEAR(box->velocity().y, -9.81 * kStep * 25, 1e-3);
    EXPECT_FALSE(box->IsSleeping());
    EXPECT_EQ(world().activeBodyCount(), 1);

    Run(4.0);
    // The ground's top is at y = 0, so a 1 m box comes to rest with its centre at 0.5.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_TRUE(box->IsSleeping());
    // A sleeping body leaves the active count but stays in the world, which is why the two
    // counters differ here.
    EXPECT_EQ(world().activeBodyCount(), 0);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_NEAR(math::Magnitude(box->velocity()), 0.f, 1e-3f);
}

TEST_F(PhysicsFixture, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one 0.02 s step, mass 2, push 10
    };
    // Force and Impulse divide by the mass, while Force and Acceleration scale with the step time.
    // A push of 10 on 2 kg therefore gives 0.1, 0.2, 5 and 10 m/s in this order.
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2.f * 0.02f},
        {ForceMode::Acceleration, 10.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = DynamicBox("Body", {0, 50, 0}, Vector3(1), 2.f);
        // Without gravity and with nothing to touch, the push is the sole cause of any change in
        // velocity.
        rb->SetUseGravity(false);
        Step(1, kStep);  // built and in the world
        rb->AddForce({10, 0, 0}, c.mode);
        Step(1, kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        // Forces last one step only; the body then coasts.
        Step(1, kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        // The next case builds its body at the same spot, so this one has to be gone first or the
        // two would overlap and push each other apart.
        Object::Destroy(rb->gameObject());
        Step(1, kStep);
    }
}

TEST_F(PhysicsFixture, TorqueAndExplosionAndConstraints) {
    Rigidbody* free = DynamicBox("Free", {0, 50, 0});
    Rigidbody* locked = DynamicBox("Locked", {10, 50, 0});
    for (Rigidbody* rb : {free, locked}) rb->SetUseGravity(false);
    // Both bodies get the same torque and push below, so any difference between them comes from
    // these constraints.
    locked->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    for (Rigidbody* rb : {free, locked}) {
        rb->AddTorque({0, 5, 0}, ForceMode::Impulse);
        rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    }
    Step(1, kStep);
    // A solid 1 kg cube of 1 m has an inertia of 1/6, so an angular impulse of 5 could spin it at
    // up to 30 rad/s. The loose bound checks that it turns, not how fast.
    EXPECT_GT(free->angularVelocity().y, 1.f);
    EXPECT_NEAR(free->velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(math::Magnitude(locked->angularVelocity()), 0.f, 1e-6f);
    EXPECT_NEAR(locked->velocity().x, 0.f, 1e-6f);

    // An explosion pushes away from its centre, fading with distance, nothing beyond its radius.
    Rigidbody* near = DynamicBox("Near", {0, 20, 2});
    Rigidbody* far = DynamicBox("Far", {0, 20, 8});
    Rigidbody* outside = DynamicBox("Outside", {0, 20, 30});
    for (Rigidbody* rb : {near, far, outside}) {
        rb->SetUseGravity(false);
        // The push is given before these bodies have been through a step, so it must be kept until
        // they are simulated.
        rb->AddExplosionForce(10.f, {0, 20, 0}, 10.f, 0.f, ForceMode::VelocityChange);
    }
    Step(1, kStep);
    // The fade is linear in the distance to the body's centre: 1 - 2/10 = 0.8 here and 1 - 8/10 =
    // 0.2 for the far box. Measuring to the nearest face, at 1.5 m, would give 0.85 instead.
    EXPECT_NEAR(near->velocity().z, 10.f * 0.8f, 1e-3f);
    EXPECT_NEAR(far->velocity().z, 10.f * 0.2f, 1e-3f);
    EXPECT_EQ(outside->velocity(), Vector3(0));
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    Ground();
    Rigidbody* pusher = DynamicBox("Pusher", {-3, 1, 0}, {1, 2, 1});
    pusher->SetKinematic(true);
    Rigidbody* crate = DynamicBox("Crate", {0, 0.5f, 0});
    Run(0.5);  // the crate settles
    // Thirty moves of 0.1 m take the pusher from x = -3 to 0. Its front face starts 2 m short of
    // the crate, so contact begins after about 20 moves.
    for (int i = 0; i < 30; ++i) {
        pusher->transform()->Translate({0.1f, 0, 0}, true);  // 6 m/s
        Step(1);
    }
    // This reads the simulated body rather than the Transform, so it shows that the body has
    // caught up with the last move.
    EXPECT_NEAR(pusher->position().x, 0.f, 1e-4f);
    EXPECT_NEAR(pusher->transform()->position().y, 1.f, 1e-5f);  // gravity does not act on it
    // The pusher's front face ends at x = 0.5, which puts the centre of a crate touching it near
    // 1.0; 0.8 leaves room for some overlap.
    EXPECT_GT(crate->transform()->position().x, 0.8f);
    EXPECT_GT(crate->velocity().x, 1.f);
}

TEST_F(PhysicsFixture, KinematicSwitchesAtRunTimeForRagdollParts) {
    // Two parts under one model, each with its own body, animated (kinematic) until released.
    auto* model = GameObject::Create("Model");
    model->transform()->SetPosition({0, 10, 0});
    std::vector<Rigidbody*> parts;
    for (int i = 0; i < 2; ++i) {
        auto* part = GameObject::Create("Part" + std::to_string(i), model->transform());
        // At 2 m apart, capsules of radius 0.3 cannot touch, so each part moves freely.
        part->transform()->SetLocalPosition({i * 2.f, 0, 0});
        auto* capsule = part->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.5f);
        auto* rb = part->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        parts.push_back(rb);
    }
    Run(0.5);
    for (Rigidbody* rb : parts) EXPECT_NEAR(rb->transform()->position().y, 10.f, 1e-5f);

    for (Rigidbody* rb : parts) rb->SetKinematic(false);
    for (Rigidbody* rb : parts) {
        // The impulses come right after the switch to dynamic, with no step between, and must not
        // be lost. They add up, and the expected speeds of 8 and 5 - 0.196 m/s hold for a mass of
        // 1.
        rb->AddForce(Vector3(0, 1, 0) * 5.f, ForceMode::Impulse);
        rb->AddForce(Vector3(0, 0, 1) * 8.f, ForceMode::Impulse);
    }
    Step(1, kStep);
    for (Rigidbody* rb : parts) {
        EXPECT_NEAR(rb->velocity().z, 8.f, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, 5.f - 9.81f * 0.02f, 1e-3f);
    }
    Run(0.5);
    for (Rigidbody* rb : parts) EXPECT_GT(rb->transform()->position().z, 3.f);

    parts[0]->SetKinematic(true);
    // Both parts were thrown alike, so this position also serves as the height from which the
    // released part's further fall is measured.
    Vector3 held = parts[0]->transform()->position();
    Run(0.5);
    EXPECT_NEAR(math::Magnitude(parts[0]->transform()->position() - held), 0.f, 1e-4f);
    // By now the upward throw is spent, and another half second of falling takes the free part
    // down about 1.3 m.
    EXPECT_LT(parts[1]->transform()->position().y, held.y - 0.5f);
}

TEST_F(PhysicsFixture, CompoundOfChildCollidersFallsAsOneBody) {
    Ground();
    auto* root = GameObject::Create("Dumbbell");
    root->transform()->SetPosition({0, 3, 0});
    std::vector<physics_test::Recorder*> ends;
    for (float x : {-1.f, 1.f}) {
        auto* end = GameObject::Create(x < 0 ? "Left" : "Right", root->transform());
        end->transform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
        ends.push_back(end->AddComponent<physics_test::Recorder>());
    }
    auto* rb = root->AddComponent<Rigidbody>();  // added after its colliders: they attach anyway
    Step(1, kStep);
    EXPECT_EQ(world().bodyCount(), 1);
    // The root has no collider of its own; its two equal ends balance around it, so the centre of
    // mass lies at the root. One step lowers it by 9.81 * 0.0004 = 0.0039 m.
    EXPECT_NEAR(math::Magnitude(rb->worldCenterOfMass() - Vector3(0, 3 - 9.81f * 0.0004f, 0)), 0.f, 1e-3f);
    for (auto* c : root->GetComponentsInChildren<BoxCollider>()) EXPECT_EQ(c->attachedRigidbody(), rb);
    Run(3.0);
    EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(math::Angle(root->transform()->rotation(), Quaternion(1, 0, 0, 0)), 0.f, 1.f);
    // Each end hears its own landing, through its own collider.
    for (physics_test::Recorder* end : ends) {
        const physics_test::Event* hit = end->First("CollisionEnter");
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->other, "Ground");
        for (const ContactPoint& p : hit->collision.contacts)
            EXPECT_EQ(p.thisCollider, end->GetComponent<BoxCollider>());
        // An end reaches 0.25 m to either side of its centre. A contact belonging to the other end
        // would be about 2 m off.
        EXPECT_NEAR(hit->collision.GetContact(0).point.x, end->transform()->position().x, 0.3f);
    }
}

TEST_F(PhysicsFixture, NestedBodiesEachKeepTheirOwnMotion) {
    // A limb with its own body below a torso with its own (a ragdoll): the limb's Transform is
    // written after its parent's, whichever body was created first.
    auto* torso = GameObject::Create("Torso");
    torso->transform()->SetPosition({0, 10, 0});
    torso->AddComponent<SphereCollider>();
    auto* limb = GameObject::Create("Limb", torso->transform());
    limb->transform()->SetLocalPosition({3, 0, 0});
    limb->AddComponent<SphereCollider>();
    // The child's body is created before the parent's on purpose: if Transforms were written in
    // creation order, moving the torso afterwards would drag the limb along.
    Rigidbody* limbBody = limb->AddComponent<Rigidbody>();
    Rigidbody* torsoBody = torso->AddComponent<Rigidbody>();
    for (Rigidbody* rb : {limbBody, torsoBody}) rb->SetUseGravity(false);
    torsoBody->SetVelocity({-5, 0, 0});
    limbBody->SetVelocity({5, 0, 0});
    Run(1.0);
    EXPECT_NEAR(torso->transform()->position().x, -5.f, 1e-3f);
    EXPECT_NEAR(limb->transform()->position().x, 8.f, 1e-3f);
    // The local position is the difference of the two world positions, 8 - (-5) = 13, as the torso
    // neither turns nor scales.
    EXPECT_NEAR(limb->transform()->localPosition().x, 13.f, 1e-3f);
}

TEST_F(PhysicsFixture, GameCodeMovesAndScalesReachTheSimulationBeforeTheNextStep) {
    Ground();
    auto* shelf = StaticBox("Shelf", {20, 2, 0}, {1, 0.2f, 1});
    // Scaled, the shelf reaches from x = -3 to 3 once it is moved to the origin, so a ball at 2.5
    // lands on it. Unscaled it would end at 0.5 and the ball would miss.
    shelf->transform()->SetLocalScale({6, 1, 6});  // 6 m wide once scaled
    Rigidbody* ball = DynamicSphere("Ball", {2.5f, 5, 0}, 0.25f);
    ball->transform()->SetLocalScale(Vector3(2));  // a 0.5 m ball
    Step(1);
    // The shelf moves under the ball between steps; the ball lands on it, off-centre, because of
    // the scale.
    shelf->transform()->SetPosition({0, 2, 0});
    Run(2.0);
    // The shelf's top is at 2 + 0.1 and the scaled ball's radius is 0.25 * 2 = 0.5.
    EXPECT_NEAR(ball->transform()->position().y, 2.1f + 0.5f, 0.03f);
    EXPECT_NEAR(ball->transform()->position().x, 2.5f, 0.05f);

    // Teleporting a dynamic body through its Transform keeps it simulated from there.
    ball->transform()->SetPosition({50, 10, 0});
    Run(2.0);
    EXPECT_NEAR(ball->transform()->position().x, 50.f, 0.05f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsFixture, DisabledRigidbodyTakesItsCollidersOutOfTheSimulation) {
    Ground();
    Rigidbody* box = DynamicBox("Box", {0, 5, 0});
    Step(1, kStep);
    EXPECT_EQ(world().bodyCount(), 1);
    box->SetEnabled(false);
    Run(0.5);
    EXPECT_EQ(world().bodyCount(), 0);
    float y = box->transform()->position().y;
    // Half a second of free fall would have brought the box down to about 3.7, so a height above
    // 4.5 shows that it stopped when disabled.
    EXPECT_GT(y, 4.5f);
    EXPECT_FALSE(box->GetComponent<BoxCollider>()->isSimulated());
    EXPECT_TRUE(box->IsSleeping());
    box->SetEnabled(true);
    Run(3.0);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsFixture, CopiedBodiesSimulateOnTheirOwn) {
    Ground();
    auto* tmpl = GameObject::Create("Crate");
    tmpl->AddComponent<BoxCollider>();
    tmpl->AddComponent<Rigidbody>()->SetMass(3.f);
    tmpl->transform()->SetPosition({0, 2, 0});
    // The template is copied before any step has run, and the copy must still get a body of its
    // own rather than share the template's.
    GameObject* copy = Instantiate(tmpl, Vector3(5, 4, 0), Quaternion(1, 0, 0, 0));
    Step(1, kStep);
    EXPECT_EQ(world().bodyCount(), 2);
    auto* rb = copy->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 3.f);
    Run(3.0);
    EXPECT_NEAR(copy->transform()->position().x, 5.f, 0.01f);
    EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(tmpl->transform()->position().y, 0.5f, 0.03f);
}
